// Clicks on buttons in the UI phase, and what the scene still sees of the pointer.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests_support/TestWorld.h"
#include "ui_probes_support.h"

namespace {

using nlohmann::json;
using uiprobes::events;

// A 200 × 100 button "Play" in the middle of a 720 × 1280 screen (x 260..460,
// y 590..690) bound to the probe on "Receiver"; "Watch" records what the scene sees.
json clickScene(json buttonExtra = json::object(), json imageExtra = json::object()) {
  json button = {{"type", "Button"}, {"onClick", {{{"target", {{"ref", 9}}}, {"handler", "UiClickProbe.hit"}}}}};
  for (auto& [k, v] : buttonExtra.items()) button[k] = v;
  json image = {{"type", "Image"}};
  for (auto& [k, v] : imageExtra.items()) image[k] = v;
  return {{"objects",
           {{{"id", 1}, {"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}},
            {{"id", 2}, {"name", "Play"}, {"parent", 1},
             {"components", {{{"type", "RectTransform"}, {"size", {200, 100}}}, image, button}}},
            {{"id", 3}, {"name", "Label"}, {"parent", 2}, {"components", {{{"type", "Text"}, {"text", "Play"}}}}},
            {{"id", 9}, {"name", "Receiver"}, {"behaviours", {{{"class", "UiClickProbe"}, {"fields", {{"label", "play"}}}}}}},
            {{"id", 10}, {"name", "Watch"}, {"behaviours", {{{"class", "UiClickProbe"}, {"fields", {{"label", "watch"}}}}}}}}}};
}

struct ClickWorld {
  testing_support::TestWorld w;
  explicit ClickWorld(json scene = clickScene()) {
    events().clear();
    w.loadJson("ui", scene);
    w.frames(1);
    events().clear();
  }
  std::vector<std::string> sceneEvents() const {
    std::vector<std::string> out;
    for (auto& e : events())
      if (e.rfind("scene-", 0) == 0) out.push_back(e);
    return out;
  }
  int clicks() const {
    return static_cast<int>(std::count_if(events().begin(), events().end(), [](auto& e) { return e.rfind("click:", 0) == 0; }));
  }
};


TEST(UiClicks, PressAndReleaseOnAButtonRunItsHandlerBeforeTheFrameSteps) {
  ClickWorld c;
  uint64_t f = c.w->frameCount();
  c.w->input().press(360, 640);
  c.w->input().release(362, 642);
  c.w.frames(1);
  ASSERT_EQ(c.clicks(), 1);
  // The handler runs in the UI phase, before the frame steps; the scene still
  // sees the quick tap (the ball launcher counts it) but marked as begun on
  // the UI, so it starts no drag of the view.
  std::vector<std::string> want = {"click:play@" + std::to_string(f), "frame@" + std::to_string(f),
                                   "tap-down@" + std::to_string(f), "tap-up@" + std::to_string(f)};
  EXPECT_EQ(events(), want);
  EXPECT_TRUE(c.sceneEvents().empty());
}

TEST(UiClicks, AHeldPressBelongsToTheUiUntilItsRelease) {
  ClickWorld c;
  c.w->input().press(300, 600);
  c.w->input().setTouches(1);
  c.w.frames(3);
  c.w->input().release(300, 600);
  c.w->input().setTouches(0);
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 1);
  EXPECT_TRUE(c.sceneEvents().empty());
  // The next press elsewhere is the scene's again.
  c.w->input().press(50, 50);
  c.w.frames(1);
  c.w->input().release(50, 50);
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 1);
  EXPECT_NE(std::find(events().begin(), events().end(), "scene-down@" + std::to_string(c.w->frameCount() - 2)), events().end());
  EXPECT_NE(std::find(events().begin(), events().end(), "scene-up@" + std::to_string(c.w->frameCount() - 1)), events().end());
}

TEST(UiClicks, ReleasingElsewhereOrPressingElsewhereIsNoClick) {
  {
    ClickWorld c;  // press on the button, slide off, release
    c.w->input().press(360, 640);
    c.w.frames(1);
    c.w->input().move(360, 900);
    c.w.frames(1);
    c.w->input().release(360, 900);
    c.w.frames(1);
    EXPECT_EQ(c.clicks(), 0);
    EXPECT_TRUE(c.sceneEvents().empty());
  }
  {
    ClickWorld c;  // press outside, release on the button: the scene's gesture
    c.w->input().press(360, 100);
    c.w.frames(1);
    c.w->input().release(360, 640);
    c.w.frames(1);
    EXPECT_EQ(c.clicks(), 0);
    EXPECT_EQ(c.sceneEvents().size(), 3u);  // down, held, up
  }
}

TEST(UiClicks, ATapAwayFromEveryButtonReachesTheScene) {
  ClickWorld c;
  uint64_t f = c.w->frameCount();
  c.w->input().press(100, 100);
  c.w->input().release(100, 100);
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 0);
  std::vector<std::string> want = {"scene-down@" + std::to_string(f), "scene-up@" + std::to_string(f)};
  EXPECT_EQ(c.sceneEvents(), want);
}

TEST(UiClicks, ADisabledButtonTakesThePressButRunsNothing) {
  ClickWorld c(clickScene({{"interactable", false}}));
  c.w->input().press(360, 640);
  c.w->input().release(360, 640);
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 0);
  EXPECT_TRUE(c.sceneEvents().empty());
}

TEST(UiClicks, AnInactiveButtonIsNotThere) {
  ClickWorld c;
  c.w->find("Play")->setActive(false);
  c.w->input().press(360, 640);
  c.w->input().release(360, 640);
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 0);
  EXPECT_EQ(c.sceneEvents().size(), 2u);
}

TEST(UiClicks, AGraphicOverTheButtonBlocksItUnlessItLetsThePointerThrough) {
  for (bool through : {false, true}) {
    json scene = clickScene();
    scene["objects"].push_back({{"id", 20}, {"name", "Cover"}, {"parent", 1},
                                {"components", {{{"type", "Image"}, {"color", "#00000080"}, {"raycastTarget", !through}}}}});
    ClickWorld c(scene);
    c.w->input().press(360, 640);
    c.w->input().release(360, 640);
    c.w.frames(1);
    EXPECT_EQ(c.clicks(), through ? 1 : 0) << through;
    // A cover that is not a button leaves the press to the scene.
    EXPECT_EQ(c.sceneEvents().size(), through ? 0u : 2u) << through;
  }
}

TEST(UiClicks, TheInputScriptsClickGoesStraightToTheButton) {
  ClickWorld c;
  c.w->input().click("Canvas/Play");
  c.w.frames(1);
  EXPECT_EQ(c.clicks(), 1);
  EXPECT_TRUE(c.sceneEvents().empty());
}

TEST(UiClicks, ClicksFollowTheCanvasScaleOnOtherScreens) {
  testing_support::TestWorldOptions o;
  o.platform.screenWidth = 1440;
  o.platform.screenHeight = 2560;
  testing_support::TestWorld w(std::move(o));
  events().clear();
  w.loadJson("ui", clickScene());
  // The button spans x 520..920 on this screen: 500 misses it, 540 hits it.
  w->input().press(500, 1280);
  w->input().release(500, 1280);
  w.frames(1);
  w->input().press(540, 1280);
  w->input().release(540, 1280);
  w.frames(1);
  EXPECT_EQ(std::count_if(events().begin(), events().end(), [](auto& e) { return e.rfind("click:", 0) == 0; }), 1);
}

}  // namespace
