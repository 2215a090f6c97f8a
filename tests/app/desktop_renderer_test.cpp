// The GL renderer in this process, in an offscreen window: render textures,
// screen captures after drawing, and the ad placeholders of the front-end.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/desktop/AdOverlay.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/Services.h"
#include "tests_support/TestWorld.h"

namespace {

using engine::Color;
using nlohmann::json;

class GlRendererTest : public ::testing::Test {
 protected:
  static constexpr int kW = 360, kH = 640;
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    engine::gl::WindowSettings ws;
    ws.width = kW;
    ws.height = kH;
    ASSERT_TRUE(window.open(ws, error)) << error;
    ASSERT_TRUE(renderer.init(error)) << error;
    renderer.setFramebufferSize(kW, kH);
    testing_support::TestWorldOptions o;
    o.platform.screenWidth = kW;
    o.platform.screenHeight = kH;
    world = std::make_unique<testing_support::TestWorld>(std::move(o));
    // As the front-end does: drawn frames are captured by the renderer, not the headless fallback.
    engine::renderSystem(eng()).attachRenderer(&renderer);
  }
  void TearDown() override { world.reset(); }
  engine::Engine& eng() { return world->engine(); }
  void drawFrame() {
    eng().frame();
    renderer.render(eng());
  }
  Color screenAt(int x, int yFromTop) {
    engine::Bitmap b;
    EXPECT_TRUE(renderer.readScreen(b));
    return b.pixel(x, b.height() - 1 - yFromTop);
  }

  engine::gl::GlWindow window;
  engine::gl::GlRenderer renderer;
  std::unique_ptr<testing_support::TestWorld> world;
};

json skyAndCameras() {
  return {{"objects",
           {{{"id", 1}, {"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
             {"components", {{{"type", "Camera"}}}}},
            {{"id", 2}, {"name", "Shot"}, {"position", {0, 0, -3}},
             {"components", {{{"type", "Camera"}, {"fov", 40}}, {{"type", "RenderTexture"}, {"width", 64}, {"height", 32}}}}},
            {{"id", 3}, {"name", "Settings"}, {"components", {{{"type", "RenderSettings"}, {"sky", {{"tint", "#000080"}}}}}}},
            {{"id", 4}, {"name", "cube"},
             {"components", {{{"type", "MeshRenderer"}, {"material", {{"color", "#000000"}, {"emission", "#FF0000"}}}}}}}}}};
}

TEST_F(GlRendererTest, ACameraWithARenderTextureDrawsIntoItAndBehavioursCanReadIt) {
  world->loadJson("s", skyAndCameras());
  drawFrame();
  auto* rt = eng().find("Shot")->getComponent<engine::RenderTexture>();
  Color middle = rt->pixels().pixel(32, 16);
  EXPECT_NEAR(middle.r, 1, 0.02f);  // the cube fills the near camera's middle
  EXPECT_NEAR(middle.g, 0, 0.02f);
  Color corner = rt->pixels().pixel(0, 0);  // the sky in its corner: a gradient of dark blue
  EXPECT_LT(corner.r, 0.6f);
  EXPECT_GT(corner.b, corner.r + 0.2f);
  // The main camera, further back, sees the cube small in the middle of the screen.
  EXPECT_NEAR(screenAt(kW / 2, kH / 2).r, 1, 0.02f);
  EXPECT_LT(screenAt(10, 10).r, 0.6f);
}

// An orthographic camera of size 5 on 360 x 640 maps a unit to 64 pixels at
// every depth: a unit cube 20 ahead and one 310 ahead both cover 64 x 64 pixels.
TEST_F(GlRendererTest, AnOrthographicCameraDrawsTheSameSizeAtAnyDepth) {
  json emissive = {{{"type", "MeshRenderer"}, {"material", {{"color", "#000000"}, {"emission", "#FF0000"}}}}};
  world->loadJson("s", {{"objects",
                         {{{"id", 1}, {"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                           {"components", {{{"type", "Camera"}, {"orthographic", true}, {"size", 5}}}}},
                          {{"id", 2}, {"name", "near"}, {"position", {1.5, -3, 10}}, {"components", emissive}},
                          {{"id", 3}, {"name", "far"}, {"position", {-1.5, 3, 300}}, {"components", emissive}}}}});
  drawFrame();
  // Pixels from the top-left: the near cube's middle at (276, 512), the far one's at (84, 128).
  for (auto [x, y] : {std::pair{276, 512}, std::pair{250, 486}, std::pair{302, 538}, std::pair{84, 128},
                      std::pair{58, 102}, std::pair{110, 154}})
    EXPECT_NEAR(screenAt(x, y).r, 1, 0.02f) << x << ", " << y;
  for (auto [x, y] : {std::pair{276, 470}, std::pair{276, 554}, std::pair{40, 128}, std::pair{128, 128}})
    EXPECT_LT(screenAt(x, y).r, 0.6f) << x << ", " << y;
}

// Two cubes side by side, both black with a red glow over a white picture:
// the lit one shows the glow, the textured one its picture, lit, in grey.
TEST_F(GlRendererTest, ATexturedMaterialDrawsItsPictureWithoutItsColourOrGlow) {
  auto cube = [](int id, const char* name, double x, const char* shader) {
    return json{{"id", id}, {"name", name}, {"position", {x, 0, 0}},
                {"components", {{{"type", "MeshRenderer"},
                                 {"material", {{"color", "#000000"}, {"emission", "#FF0000"},
                                               {"texture", "UI/white"}, {"shader", shader}}}}}}};
  };
  world->loadJson("s", {{"objects",
                         {{{"id", 1}, {"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -6}},
                           {"components", {{{"type", "Camera"}}}}},
                          cube(2, "lit", -1, "lit"), cube(3, "textured", 1, "textured")}}});
  drawFrame();
  // 1 unit at 6 ahead is about 96 pixels on this screen: the cubes' middles lie 96 from the centre.
  Color lit = screenAt(kW / 2 - 96, kH / 2), textured = screenAt(kW / 2 + 96, kH / 2);
  EXPECT_NEAR(lit.r, 1, 0.02f);
  EXPECT_NEAR(lit.g, 0, 0.02f);
  EXPECT_GT(textured.r, 0.3f);
  EXPECT_NEAR(textured.r, textured.g, 0.02f);
  EXPECT_NEAR(textured.g, textured.b, 0.02f);
}

// Through an orthographic camera of size 5 on 360 x 640, 64 pixels a unit:
// the skin ball at scale 4.5 has a radius of 0.495, about 32 pixels.
TEST_F(GlRendererTest, TheSkinBallMeshAtScaleFourAndAHalfIsAsWideAsItsCollider) {
  world->loadJson("s", {{"objects",
                         {{{"id", 1}, {"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                           {"components", {{{"type", "Camera"}, {"orthographic", true}, {"size", 5}}}}},
                          {{"id", 2}, {"name", "ball"}, {"scale", {4.5, 4.5, 4.5}},
                           {"components", {{{"type", "MeshRenderer"}, {"mesh", "Meshes/skinball"},
                                            {"material", {{"color", "#000000"}, {"emission", "#FF0000"}}}}}}}}}});
  drawFrame();
  for (int d : {0, 28, -28}) {
    EXPECT_NEAR(screenAt(kW / 2 + d, kH / 2).r, 1, 0.02f) << d;
    EXPECT_NEAR(screenAt(kW / 2, kH / 2 + d).r, 1, 0.02f) << d;
  }
  for (int d : {36, -36}) {
    EXPECT_LT(screenAt(kW / 2 + d, kH / 2).r, 0.6f) << d;
    EXPECT_LT(screenAt(kW / 2, kH / 2 + d).r, 0.6f) << d;
  }
}

TEST_F(GlRendererTest, AScreenCaptureHoldsTheDrawnFrame) {
  world->loadJson("s", skyAndCameras());
  engine::captureScreenshot(eng(), "Screenshot.png");
  drawFrame();
  engine::Bitmap b;
  ASSERT_TRUE(engine::readPngFile(eng().platform().persistentDataPath() + "/Screenshot.png", b));
  ASSERT_EQ(b.width(), kW);
  ASSERT_EQ(b.height(), kH);
  EXPECT_NEAR(b.pixel(kW / 2, kH / 2).r, 1, 0.02f);
}

class AdOverlayTest : public GlRendererTest {
 protected:
  engine::sdk::LocalAdNetwork& ads() {
    return dynamic_cast<engine::sdk::LocalAdNetwork&>(engine::sdk::adNetwork(eng()));
  }
  bool called(const std::string& what) {
    for (auto& c : ads().calls())
      if (c.call == what) return true;
    return false;
  }
  void tap(engine::UiRect r) {
    engine::Vec2 c = r.center();
    overlay.handle(eng(), {topple::PointerChange::Down, c.x, c.y}, kW, kH);
    overlay.handle(eng(), {topple::PointerChange::Up, c.x, c.y}, kW, kH);
  }
  topple::AdOverlay overlay;
};

TEST_F(AdOverlayTest, AnInterstitialCoversTheGameUntilClosed) {
  world->loadJson("s", skyAndCameras());
  engine::sdk::AdId ad = ads().createInterstitial("unit");
  ads().loadInterstitial(ad, {});
  world->runUntil([&] { return ads().isInterstitialLoaded(ad); }, 120);
  ads().showInterstitial(ad);
  ASSERT_TRUE(overlay.showing(eng()));
  drawFrame();
  overlay.draw(eng(), renderer, kW, kH);
  Color c = screenAt(kW / 2, kH / 2);  // the cube is hidden under the placeholder
  EXPECT_LT(c.r, 0.4f);
  // A press that slides off the button closes nothing.
  engine::UiRect close = topple::AdOverlay::closeButton(kW, kH, false);
  overlay.handle(eng(), {topple::PointerChange::Down, close.center().x, close.center().y}, kW, kH);
  overlay.handle(eng(), {topple::PointerChange::Up, 5, 5}, kW, kH);
  EXPECT_TRUE(overlay.showing(eng()));
  tap(close);
  EXPECT_FALSE(overlay.showing(eng()));
  world->frames(1);
  EXPECT_TRUE(called("interstitial_closed"));
}

// An input script's pointer events take the front-end's one route: while an
// ad shows they press its buttons as the mouse does, and the game sees none.
TEST_F(AdOverlayTest, ScriptedPointerEventsPressItsButtonsAndNeverReachTheGame) {
  using topple::ScriptPointer;
  world->loadJson("s", skyAndCameras());
  engine::sdk::AdId ad = ads().createInterstitial("unit");
  ads().loadInterstitial(ad, {});
  world->runUntil([&] { return ads().isInterstitialLoaded(ad); }, 120);
  ads().showInterstitial(ad);
  ASSERT_TRUE(overlay.showing(eng()));
  engine::Vec2 c = topple::AdOverlay::closeButton(kW, kH, false).center();
  overlay.route(eng(), topple::PointerFeed::fromScript({ScriptPointer::Down, c.x, c.y}), kW, kH);
  overlay.route(eng(), topple::PointerFeed::fromScript({ScriptPointer::Move, c.x + 1, c.y}), kW, kH);
  world->frames(1);
  EXPECT_FALSE(eng().input().buttonDown()) << "the press went to the placeholder";
  overlay.route(eng(), topple::PointerFeed::fromScript({ScriptPointer::Up, c.x + 1, c.y}), kW, kH);
  EXPECT_FALSE(overlay.showing(eng()));
  world->frames(1);
  EXPECT_FALSE(eng().input().buttonUp());
  EXPECT_TRUE(called("interstitial_closed"));
  // With no ad on screen the same route reaches the game.
  overlay.route(eng(), topple::PointerFeed::fromScript({ScriptPointer::Down, 40, 50}), kW, kH);
  world->frames(1);
  EXPECT_TRUE(eng().input().buttonDown());
  EXPECT_EQ(eng().input().pointer().x, 40);
}

TEST_F(AdOverlayTest, AVideoWatchedToTheEndEarnsTheRewardAndClosedEarlyDoesNot) {
  world->loadJson("s", skyAndCameras());
  for (bool watch : {true, false}) {
    size_t before = ads().calls().size();
    ads().loadRewardedVideo({}, "unit");
    world->runUntil([&] { return ads().isRewardedVideoLoaded(); }, 120);
    ads().showRewardedVideo();
    ASSERT_TRUE(overlay.showing(eng()));
    tap(watch ? topple::AdOverlay::watchButton(kW, kH) : topple::AdOverlay::closeButton(kW, kH, true));
    world->frames(1);
    EXPECT_FALSE(overlay.showing(eng()));
    bool rewarded = false, closed = false;
    for (size_t i = before; i < ads().calls().size(); ++i) {
      rewarded |= ads().calls()[i].call == "video_reward";
      closed |= ads().calls()[i].call == "video_closed";
    }
    EXPECT_EQ(rewarded, watch);
    EXPECT_TRUE(closed);
  }
}

}  // namespace
