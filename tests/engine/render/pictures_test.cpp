// Bitmaps, PNG files, render textures and the headless screen capture.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests_support/TestWorld.h"

namespace {

using engine::Bitmap;
using engine::Color;

bool near(Color a, Color b, float tol = 1.5f / 255) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
         std::fabs(a.a - b.a) <= tol;
}

TEST(Png, RoundTripKeepsPixelsChannelsAndTheBottomLeftOrigin) {
  for (int channels : {3, 4}) {
    Bitmap b(3, 2, channels);
    b.setPixel(0, 0, {1, 0, 0, 1});    // bottom-left
    b.setPixel(2, 1, {0, 0, 1, 0.5f});  // top-right
    b.setPixel(1, 1, {0.2f, 0.4f, 0.6f, 1});
    std::vector<uint8_t> png = engine::encodePng(b);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png[1], 'P');
    Bitmap back;
    ASSERT_TRUE(engine::decodePng(png, back));
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_TRUE(near(back.pixel(0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(near(back.pixel(1, 1), {0.2f, 0.4f, 0.6f, 1}));
    EXPECT_TRUE(near(back.pixel(2, 1), {0, 0, 1, channels == 4 ? 0.5f : 1.0f})) << channels;
  }
}

// The file's first row is the picture's top: the generated backgrounds are
// their theme's tint at the top and fade to white at the bottom.
TEST(Png, ReadsFilesTopRowAsThePicturesTop) {
  Bitmap b;
  ASSERT_TRUE(engine::readPngFile(engine::resourceFile("Textures/background/texture1", engine::ResourceKind::Texture), b));
  Color top = b.pixel(b.width() / 2, b.height() - 1), bottom = b.pixel(b.width() / 2, 0);
  EXPECT_GT(bottom.r, top.r + 0.2f);  // theme 1's sky is light blue: red rises towards white
}

TEST(Png, RejectsBytesThatAreNoImage) {
  Bitmap out(1, 1);
  EXPECT_FALSE(engine::decodePng({}, out));
  EXPECT_FALSE(engine::decodePng({1, 2, 3, 4, 5}, out));
  EXPECT_EQ(out.width(), 1);
  EXPECT_TRUE(engine::encodePng(Bitmap()).empty());
}

TEST(RenderTexture, ReadPixelsFillsOnlyTheRectangleReadAndClampsAtTheEdges) {
  engine::RenderTexture rt(512, 256);
  rt.pixels().fill({0, 1, 0, 1});
  Bitmap big(1024, 1024, 4);
  big.fill({1, 0, 0, 1});
  rt.readPixels(0, 0, rt.width(), rt.height(), big, 0, 0);
  EXPECT_TRUE(near(big.pixel(0, 0), {0, 1, 0, 1}));
  EXPECT_TRUE(near(big.pixel(511, 255), {0, 1, 0, 1}));
  EXPECT_TRUE(near(big.pixel(512, 0), {1, 0, 0, 1}));
  EXPECT_TRUE(near(big.pixel(0, 256), {1, 0, 0, 1}));

  // A texture larger than the picture: only what fits is copied, nothing overruns.
  engine::RenderTexture wide(2048, 8);
  wide.pixels().fill({0, 0, 1, 1});
  Bitmap small(1024, 1024, 3);
  wide.readPixels(0, 0, wide.width(), wide.height(), small, 0, 0);
  EXPECT_TRUE(near(small.pixel(1023, 7), {0, 0, 1, 1}));
  EXPECT_TRUE(near(small.pixel(0, 8), {0, 0, 0, 1}));
  // Rectangles reaching outside either picture are cut, not wrapped.
  Bitmap tiny(4, 4, 4);
  wide.readPixels(-2, -2, 10, 10, tiny, 1, 1);
  EXPECT_TRUE(near(tiny.pixel(0, 0), {0, 0, 0, 0}));
  EXPECT_TRUE(near(tiny.pixel(3, 3), {0, 0, 1, 1}));
}

TEST(RenderTexture, SceneFileGivesItsSizeAndRefusesAbsurdOnes) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", {{{"id", 1}, {"name", "cam"},
                                 {"components", {{{"type", "RenderTexture"}, {"width", 512}, {"height", 256}}}}}}}});
  auto* rt = w->find("cam")->getComponent<engine::RenderTexture>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->width(), 512);
  EXPECT_EQ(rt->height(), 256);
  EXPECT_THROW(w.loadJson("bad", {{"objects", {{{"id", 1}, {"name", "cam"},
                                                {"components", {{{"type", "RenderTexture"}, {"width", 0}, {"height", 256}}}}}}}}),
               engine::SceneError);
}

// Headless runs draw nothing, yet a capture asked for still gives a PNG of the
// screen's size at the end of the frame; a bare name lands in the save folder.
TEST(ScreenCapture, HeadlessWritesAScreenSizedPictureAtTheEndOfTheFrame) {
  testing_support::TestWorldOptions o;
  o.platform.screenWidth = 90;
  o.platform.screenHeight = 160;
  testing_support::TestWorld w(std::move(o));
  w.loadJson("s", {{"objects", nlohmann::json::array()}});
  std::string bare = w->platform().persistentDataPath() + "/Screenshot.png";
  std::string absolute = w.tempDir() + "/shot.png";
  engine::captureScreenshot(w.engine(), "Screenshot.png");
  engine::captureScreenshot(w.engine(), absolute);
  EXPECT_FALSE(std::filesystem::exists(bare));
  w.frames(1);
  for (const std::string& f : {bare, absolute}) {
    Bitmap b;
    ASSERT_TRUE(engine::readPngFile(f, b)) << f;
    EXPECT_EQ(b.width(), 90);
    EXPECT_EQ(b.height(), 160);
  }
}

TEST(ScreenCapture, AnUnwritablePlaceIsLoggedAndTheRunGoesOn) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", nlohmann::json::array()}});
  engine::captureScreenshot(w.engine(), "/nonexistent-folder-for-topple/x.png");
  EXPECT_NO_THROW(w.frames(2));
  EXPECT_EQ(w->log().count("cannot write file /nonexistent-folder-for-topple/x.png"), 1u);
}

}  // namespace
