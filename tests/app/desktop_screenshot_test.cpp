// The desktop front-end draws the game: screenshots of small fixture scenes,
// checked by the colours at known places (not by comparing whole images).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "desktop_run_support.h"
#include "engine/render/gl/GlWindow.h"
#include "tests_support/TestWorld.h"

namespace {

using desktop_test::at;
using desktop_test::Display;
using engine::Color;

// The stage fixture: a camera 3 units up and 10 back, looking along +z at a
// blue-textured table with a red, a green and a yellow cube on it, under a
// light-blue sky. Places below are in pixels from the top-left of 720 × 1280.
void expectStage(const engine::Bitmap& b) {
  ASSERT_EQ(b.width(), 720);
  ASSERT_EQ(b.height(), 1280);
  Color sky = at(b, 360, 150);
  EXPECT_GT(sky.b, 0.85f);
  EXPECT_GT(sky.g, 0.7f);
  EXPECT_LT(sky.r, sky.b - 0.2f);
  Color table = at(b, 360, 1080);
  EXPECT_GT(table.b, table.r + 0.3f);
  EXPECT_GT(table.b, table.g + 0.1f);
  Color red = at(b, 130, 920), green = at(b, 360, 920), yellow = at(b, 590, 920);
  EXPECT_GT(red.r, 0.6f);
  EXPECT_LT(red.g, 0.35f);
  EXPECT_LT(red.b, 0.35f);
  EXPECT_GT(green.g, 0.6f);
  EXPECT_LT(green.r, 0.35f);
  EXPECT_GT(yellow.r, 0.6f);
  EXPECT_GT(yellow.g, 0.6f);
  EXPECT_LT(yellow.b, 0.35f);
  // Between the cubes the table shows, not a cube colour.
  Color gap = at(b, 245, 960);
  EXPECT_GT(gap.b, gap.r + 0.2f);
}

TEST(DesktopScreenshot, StageShowsTableCubesAndSkyWithoutADisplay) {
  testing_support::TempDir dir;
  std::string png = dir.path() + "/frame.png";
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data",
                                    "--screenshot", png, "--frames", "5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  expectStage(desktop_test::readPng(png));
}

TEST(DesktopScreenshot, StageShowsTheSameUnderAnXServer) {
  if (!desktop_test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir dir;
  std::string png = dir.path() + "/frame.png";
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data",
                                    "--screenshot", png, "--frames", "5"},
                                   Display::Xvfb);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  expectStage(desktop_test::readPng(png));
}

// Without --window the window fits the screen, keeping its 9:16 shape; a
// size asked for is kept as it is.
TEST(DesktopScreenshot, TheDefaultWindowFitsTheScreenAndKeepsItsShape) {
  if (!desktop_test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir dir;
  struct Case {
    std::string screen;
    std::vector<std::string> window;
    int w, h;
  };
  for (const Case& c : {Case{"1280x1024x24", {}, 576, 1024}, Case{"1920x1080x24", {}, 607, 1080},
                        Case{"1280x1400x24", {}, 720, 1280}, Case{"1280x1024x24", {"--window", "720x1280"}, 720, 1280}}) {
    desktop_test::Setup setup;
    setup.display = Display::Xvfb;
    setup.xvfbScreen = c.screen;
    std::string png = dir.path() + "/frame.png";
    std::vector<std::string> args = {"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data",
                                     "--screenshot", png, "--frames", "2"};
    args.insert(args.end(), c.window.begin(), c.window.end());
    auto r = desktop_test::runTopple(args, setup);
    ASSERT_EQ(r.exitCode, 0) << c.screen << ": " << r.err;
    engine::Bitmap b = desktop_test::readPng(png);
    EXPECT_EQ(b.width(), c.w) << c.screen;
    EXPECT_EQ(b.height(), c.h) << c.screen;
  }
}

TEST(FitInside, KeepsTheShapeAndNeverGrows) {
  struct Case {
    int w, h, areaW, areaH, outW, outH;
  };
  for (const Case& c : {Case{720, 1280, 1280, 1024, 576, 1024}, Case{720, 1280, 1920, 1040, 585, 1040},
                        Case{720, 1280, 3840, 2160, 720, 1280}, Case{720, 1280, 400, 2000, 400, 711},
                        Case{720, 1280, 0, 0, 720, 1280}, Case{720, 1280, 1, 1, 1, 1}}) {
    int w = 0, h = 0;
    engine::gl::fitInside(c.w, c.h, c.areaW, c.areaH, w, h);
    EXPECT_EQ(w, c.outW) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(h, c.outH) << c.areaW << "x" << c.areaH;
  }
}

// The menu fixture: a blue header panel with a title across the top, a green
// "Play" button below the middle, icons in a grid, over an orange sky.
TEST(DesktopScreenshot, UiCanvasIsDrawnOverTheViewAndScalesWithTheWindow) {
  testing_support::TempDir dir;
  for (int scale : {2, 1}) {
    int w = 360 * scale, h = 640 * scale;
    std::string png = dir.path() + "/ui" + std::to_string(scale) + ".png";
    auto r = desktop_test::runTopple({"--content", desktop_test::fixture("ui"), "--data-dir", dir.path() + "/data",
                                      "--window", std::to_string(w) + "x" + std::to_string(h), "--screenshot", png,
                                      "--frames", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    engine::Bitmap b = desktop_test::readPng(png);
    ASSERT_EQ(b.width(), w);
    ASSERT_EQ(b.height(), h);
    float k = w / 720.0f;
    auto px = [&](float v) { return static_cast<int>(v * k); };
    Color header = at(b, px(100), px(140));  // left of the title text
    EXPECT_NEAR(header.r, 0x20 / 255.0f, 0.05f) << scale;
    EXPECT_NEAR(header.b, 0xC0 / 255.0f, 0.05f) << scale;
    Color button = at(b, px(200), px(840));
    EXPECT_GT(button.g, button.r + 0.3f) << scale;
    EXPECT_GT(button.g, button.b + 0.3f) << scale;
    Color sky = at(b, px(360), px(700));  // between grid and button: the orange sky
    EXPECT_GT(sky.r, 0.95f) << scale;
    EXPECT_GT(sky.r, sky.b + 0.2f) << scale;
    // Somewhere on the title's letters the text is white.
    bool white = false;
    for (int x = px(220); x < px(500) && !white; ++x) {
      Color c = at(b, x, px(140));
      white = c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    }
    EXPECT_TRUE(white) << scale;
  }
}

}  // namespace

namespace {

// A generated stage with its pause menu opened by a scripted click: the menu's
// panel and buttons are drawn over the stage where, without it, the sky shows.
TEST(DesktopScreenshot, PauseMenuOpensOverTheStageWithItsButtons) {
  testing_support::TempDir dir;
  std::string script = dir.path() + "/pause.txt";
  // The window runs on the real clock, which starts before the title and the
  // stage load: on a busy machine 100 ms can pass before the stage's first
  // frame, where a click comes before the pause menu's start step and is lost.
  // At 500 ms the click lands later, and still before frame 40 (frames are at
  // least 1/60 s apart).
  std::ofstream(script) << "500 click Canvas/pausebutton\n";
  std::string plain = dir.path() + "/plain.png", paused = dir.path() + "/paused.png";
  auto a = desktop_test::runTopple({"--scene", "shot1", "--data-dir", dir.path() + "/a", "--screenshot", plain,
                                    "--frames", "40"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  auto b = desktop_test::runTopple({"--scene", "shot1", "--data-dir", dir.path() + "/b", "--input", script,
                                    "--screenshot", paused, "--frames", "40"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  engine::Bitmap before = desktop_test::readPng(plain), after = desktop_test::readPng(paused);
  ASSERT_EQ(before.width(), after.width());
  // Count the pixels of the middle band that changed, and how many distinct
  // colours the menu brought (a panel plus buttons with labels, not one flat fill).
  int changed = 0, samples = 0;
  std::set<int> colours;
  for (int y = 300; y < 1000; y += 10)
    for (int x = 100; x < 620; x += 10) {
      Color p = at(before, x, y), q = at(after, x, y);
      ++samples;
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++changed;
      colours.insert(static_cast<int>(q.r * 7) * 64 + static_cast<int>(q.g * 7) * 8 + static_cast<int>(q.b * 7));
    }
  EXPECT_GT(changed, samples / 3) << "the menu covers much of the middle of the screen";
  EXPECT_GE(colours.size(), 3u) << "panel, buttons and their labels";
}

}  // namespace

namespace {

// A locked page 200 frames after it opens: the lock of slot 1 has faded for
// 200 frames to an alpha of about 2, and is drawn as its own opaque grey
// over the light plate (an alpha above 1 taken as it is would darken it).
TEST(DesktopScreenshot, AFadedInLockIsDrawnOpaqueInItsOwnGrey) {
  testing_support::TempDir dir;
  std::string png = dir.path() + "/page2.png";
  auto r = desktop_test::runTopple(
      {"--scene", "LEVEL2", "--data-dir", dir.path() + "/data", "--screenshot", png, "--frames", "200"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::Bitmap b = desktop_test::readPng(png);
  ASSERT_EQ(b.width(), 720);
  // Slot 1 is centred at (140, 280) from the top-left; its lock 22 above the
  // centre, and the lock's body below the lock's middle, left of its keyhole.
  Color lock = at(b, 128, 272);
  for (float c : {lock.r, lock.g, lock.b}) EXPECT_NEAR(c, 0.5f, 0.06f);
  Color plate = at(b, 140, 345);
  EXPECT_GT(plate.r, 0.75f) << "the light plate under the slot's number";
}

}  // namespace

namespace {

// The backlit fixture: a grey cube between the camera and the light, which
// shines towards the camera, over a low ambient light. The face the camera
// sees gets none of the main light; the fill from the viewer keeps it
// readable, well above what the ambient light alone gives (0.25 × 0.75).
TEST(DesktopScreenshot, TheFarSideOfACubeIsLitByTheFillFromTheViewer) {
  testing_support::TempDir dir;
  std::string png = dir.path() + "/frame.png";
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("backlit"), "--data-dir", dir.path() + "/data",
                                    "--screenshot", png, "--frames", "3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::Bitmap b = desktop_test::readPng(png);
  Color face = at(b, 360, 640);
  for (float c : {face.r, face.g, face.b}) {
    EXPECT_GT(c, 0.55f);
    EXPECT_LT(c, 0.8f) << "the fill adds to the ambient light, it does not wash the face out";
  }
  // Towards the face's edge the camera sees it more obliquely, and the fill is a little weaker.
  Color edge = at(b, 360 - 180, 640);
  EXPECT_LE(edge.r, face.r + 0.01f);
}

}  // namespace
