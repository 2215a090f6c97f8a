// The developer's picture tools: files, sizes and pixel formats, when each
// writes, and what a missing texture or an unwritable folder leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "game/services/Screenshots.h"
#include "services_scenes.h"

using engine::Color;
using testing_support::TestWorld;
using namespace services_test;
namespace fs = std::filesystem;

namespace {

const Color kRed{1, 0, 0, 1};

/// The PNG colour type of a file: 2 RGB, 6 RGBA (-1 when unreadable).
int pngColourType(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // In a PNG the 8-byte signature, the chunk's length and type (8), width and height (8) and the
  // bit depth (1) come first, which puts the colour type at offset 25. Reading 26 bytes is
  // therefore enough, and a shorter file gives -1.
  char header[26] = {};
  if (!in.read(header, sizeof header)) return -1;
  return static_cast<unsigned char>(header[25]);
}

/// "shooter camera" with a red render texture of `w` × `h`, and `cls` on "tool" pointing at it through `field`.
void toolScene(TestWorld& w, const std::string& cls, const std::string& field, int rtW, int rtH, bool wired = true) {
  Scene s;
  int cam = s.add("RenderCamera");
  s.component(cam, {{"type", "RenderTexture"}, {"width", rtW}, {"height", rtH}});
  json f = json::object();
  // Unwired, the field is left out of the scene altogether, so the tool runs without its texture.
  if (wired) f[field] = Scene::ref(cam);
  s.behaviour(s.add("tool"), cls, f);
  load(w, "tools", s.doc());
  // The texture exists only once the scene is loaded, so it is painted here and not in the scene
  // description.
  w->findPath("RenderCamera")->getComponent<engine::RenderTexture>()->pixels().fill(kRed);
}

void call(TestWorld& w, const std::string& cls, const std::string& method) {
  auto* b = dynamic_cast<engine::Behaviour*>(w->findPath("tool")->getComponentByType(cls));
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(w->callMethod(*b, method));
}

void expectColour(const engine::Bitmap& b, int x, int y, Color c) {
  Color p = b.pixel(x, y);
  // The tolerance is wider than one step of an 8-bit channel (1/255, about 0.004), so storing the
  // colour in a file cannot fail the check.
  EXPECT_NEAR(p.r, c.r, 0.01f) << x << ", " << y;
  EXPECT_NEAR(p.g, c.g, 0.01f) << x << ", " << y;
  EXPECT_NEAR(p.b, c.b, 0.01f) << x << ", " << y;
  EXPECT_NEAR(p.a, c.a, 0.01f) << x << ", " << y;
}

TEST(RenderPng, WritesTheTargetIntoA1024SquareRgbaPictureAndHidesItsObject) {
  TestWorld w;
  toolScene(w, "renderpng", "target", 512, 256);
  call(w, "renderpng", "Trigger");
  EXPECT_FALSE(w->findPath("tool")->activeSelf());
  const std::string file = w->platform().persistentDataPath() + "/tmp.png";
  engine::Bitmap b;
  ASSERT_TRUE(engine::readPngFile(file, b));
  EXPECT_EQ(b.width(), 1024);
  EXPECT_EQ(b.height(), 1024);
  EXPECT_EQ(pngColourType(file), 6);
  // The 512x256 target covers x 0 to 511 and y 0 to 255. (511, 255) is its last pixel, while (512,
  // 0) and (0, 256) are the first ones outside and must be transparent black.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{511, 255}, std::pair{200, 100}}) expectColour(b, x, y, kRed);
  for (auto [x, y] : {std::pair{512, 0}, std::pair{0, 256}, std::pair{1023, 1023}}) expectColour(b, x, y, {0, 0, 0, 0});
}

// A target larger than the picture: the read is clamped to the picture.
TEST(RenderPng, ALargerTargetFillsThePictureAndNoMore) {
  TestWorld w;
  toolScene(w, "renderpng", "target", 2048, 2048);
  call(w, "renderpng", "Trigger");
  engine::Bitmap b;
  ASSERT_TRUE(engine::readPngFile(w->platform().persistentDataPath() + "/tmp.png", b));
  EXPECT_EQ(b.width(), 1024);
  EXPECT_EQ(b.height(), 1024);
  expectColour(b, 1023, 1023, kRed);
}

TEST(RenderPng, WithoutTargetOrWritableFolderNothingIsWritten) {
  {
    TestWorld w;
    toolScene(w, "renderpng", "target", 64, 64, false);
    call(w, "renderpng", "Trigger");
    // The object is hidden before the target is looked at, so it goes away even when no picture
    // follows.
    EXPECT_FALSE(w->findPath("tool")->activeSelf()) << "hidden first";
    EXPECT_FALSE(fs::exists(w->platform().persistentDataPath() + "/tmp.png"));
  }
  testing_support::TestWorldOptions o;
  o.platform.persistentDataPath = "/nonexistent-folder-for-topple";
  TestWorld w(std::move(o));
  toolScene(w, "renderpng", "target", 64, 64);
  call(w, "renderpng", "Trigger");
  // A failed write leaves one log line with the full path, and the call itself still succeeds.
  EXPECT_EQ(w->log().count("cannot write file /nonexistent-folder-for-topple/tmp.png"), 1u);
}

TEST(Scsho2, WritesAnRgbPictureOfTheTexturesSizeBesideTheDataFolderEveryFrame) {
  TestWorld w;
  // The path leads through the data folder and back out by "..", so that folder must exist
  // although the picture lands beside it.
  fs::create_directories(w->platform().dataPath());
  toolScene(w, "scsho2", "RenderTextureRef", 256, 256);
  const std::string file = w->platform().dataPath() + "/../SavedScreen.png";
  EXPECT_EQ(fs::weakly_canonical(file), fs::weakly_canonical(w.tempDir() + "/SavedScreen.png"));
  for (int frame = 0; frame < 3; ++frame) {
    w.frames(1);
    engine::Bitmap b;
    ASSERT_TRUE(engine::readPngFile(file, b)) << frame;
    EXPECT_EQ(b.width(), 256);
    EXPECT_EQ(b.height(), 256);
    EXPECT_EQ(pngColourType(file), 2);
    expectColour(b, 255, 255, kRed);
    // Removing the picture each time proves that the next frame wrote a new one.
    fs::remove(file);
  }
  w->findPath("tool")->setActive(false);
  w.frames(1);
  // The last round removed the file, so its absence shows that an inactive tool writes nothing.
  EXPECT_FALSE(fs::exists(file));
}

TEST(Scsho2, WithoutTextureOrFolderEachFrameTriesAgain) {
  {
    TestWorld w;
    fs::create_directories(w->platform().dataPath());
    toolScene(w, "scsho2", "RenderTextureRef", 16, 16, false);
    w.frames(2);
    EXPECT_FALSE(fs::exists(w.tempDir() + "/SavedScreen.png"));
  }
  TestWorld w;  // the data folder does not exist: its ".." leads nowhere
  toolScene(w, "scsho2", "RenderTextureRef", 16, 16);
  w.frames(2);
  // Two frames give two lines: a failed write neither stops the tool nor silences it.
  EXPECT_EQ(w->log().count("cannot write file " + w->platform().dataPath() + "/../SavedScreen.png"), 2u);
  fs::create_directories(w->platform().dataPath());
  // Creating the folder is enough; the next frame succeeds without a reload or another call.
  w.frames(1);
  EXPECT_TRUE(fs::exists(w.tempDir() + "/SavedScreen.png"));
}

TEST(Scsyo, CapturesToTheDataPathWithScreenshotPngRunOnWithoutASeparator) {
  TestWorld w;
  Scene s;
  s.behaviour(s.add("tool"), "scsyo");
  load(w, "tools", s.doc());
  call(w, "scsyo", "onClicK");
  // A frame has to run after the call before the file is looked for.
  w.frames(1);
  EXPECT_EQ(w->platform().dataPath(), w.tempDir() + "/app");
  // The name is joined straight onto the path: ".../app" and "screenshot.png" make
  // ".../appscreenshot.png", beside the folder and not in it.
  EXPECT_TRUE(fs::exists(w.tempDir() + "/appscreenshot.png"));
}

TEST(Scho, CapturesAtStartThenFromTheSecondPressOn) {
  struct Case {
    int a;
    std::vector<bool> captures;  ///< after the start, then after each press
  };
  // A press captures only if `a` was at least 1 before it. From 0 the first press writes nothing
  // and the second does; from 1 the first press already writes.
  for (const Case& c : {Case{0, {true, false, true, true}}, Case{1, {true, true, true}}}) {
    TestWorld w;
    Scene s;
    s.behaviour(s.add("tool"), "scho", {{"a", c.a}});
    load(w, "tools", s.doc());
    const std::string file = w->platform().persistentDataPath() + "/Screenshot.png";
    for (size_t i = 0; i < c.captures.size(); ++i) {
      // Step 0 is the start alone, without a press.
      if (i > 0) call(w, "scho", "onClick");
      w.frames(1);
      EXPECT_EQ(fs::exists(file), c.captures[i]) << "a " << c.a << ", step " << i;
      // Removing a file that is not there is no error, so the steps without a capture need no
      // special case.
      fs::remove(file);
    }
    // Each press adds one, whether it captured or not: 0 with three presses and 1 with two both
    // end at 3.
    EXPECT_EQ(w->findPath("tool")->getComponent<game::scho>()->a, c.a + static_cast<int>(c.captures.size()) - 1);
  }
}

}  // namespace
