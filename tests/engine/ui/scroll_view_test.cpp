// Scroll views: the drag threshold, drag events on derived classes, content
// movement at any canvas scale, inertia, and the movement types.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests_support/TestWorld.h"
#include "ui_probes_support.h"

namespace {

using nlohmann::json;
using uiprobes::events;
using uiprobes::UiTestScroll;

// A 600 × 400 view in the middle of the screen (x 60..660, y 440..840) whose
// content is 1800 wide and starts at the view's left edge; a tile button
// sits on the content at x 80..280.
json scrollScene(json fields) {
  // Defaults that the caller's fields then replace one by one. Movement type 0 lets the content
  // move without limits, which the plain drag tests need; ref 3 is the id of Content.
  json f = {{"content", {{"ref", 3}}}, {"vertical", false}, {"movementType", 0}, {"inertia", false}};
  for (auto& [k, v] : fields.items()) f[k] = v;
  // Both anchors are the same point, so size is the real size of the rectangle and does not
  // stretch with its parent.
  auto rect = [](json amin, json pivot, json size) {
    return json{{"type", "RectTransform"}, {"anchorMin", amin}, {"anchorMax", amin}, {"pivot", pivot}, {"size", size}};
  };
  return {{"objects",
           {{{"id", 1}, {"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}},
            {{"id", 2}, {"name", "View"}, {"parent", 1},
             {"components", {rect({0.5, 0.5}, {0.5, 0.5}, {600, 400}), {{"type", "Image"}}}},
             {"behaviours", {{{"class", "UiTestScroll"}, {"fields", f}}}}},
            {{"id", 3}, {"name", "Content"}, {"parent", 2}, {"components", {rect({0, 0.5}, {0, 0.5}, {1800, 400})}}},
            {{"id", 4}, {"name", "Tile"}, {"parent", 3}, {"position", {20, 0, 0}},
             {"components", {rect({0, 0.5}, {0, 0.5}, {200, 200}), {{"type", "Image"}},
                             {{"type", "Button"}, {"onClick", {{{"target", {{"ref", 9}}}, {"handler", "UiClickProbe.hit"}}}}}}}},
            {{"id", 9}, {"name", "Receiver"}, {"behaviours", {{{"class", "UiClickProbe"}, {"fields", {{"label", "tile"}}}}}}},
            {{"id", 10}, {"name", "Watch"}, {"behaviours", {{{"class", "UiClickProbe"}, {"fields", {{"label", "watch"}}}}}}}}}};
}

struct ScrollWorld {
  testing_support::TestWorld w;
  UiTestScroll* view = nullptr;
  engine::RectTransform* content = nullptr;
  explicit ScrollWorld(json fields = json::object(), int screenW = 720, int screenH = 1280)
      : w(options(screenW, screenH)) {
    // The event list is shared by the whole test program, so entries left by an earlier test are
    // dropped before the scene loads.
    events().clear();
    w.loadJson("page", scrollScene(fields));
    view = w->find("View")->getComponent<UiTestScroll>();
    content = w->find("Content")->getComponent<engine::RectTransform>();
    w.frames(1);
    // Drops whatever the first frame recorded, leaving only events caused by the test's own input.
    events().clear();
  }
  // Static because the constructor calls it to build w, before the other members are initialised.
  static testing_support::TestWorldOptions options(int sw, int sh) {
    testing_support::TestWorldOptions o;
    o.platform.screenWidth = sw;
    o.platform.screenHeight = sh;
    return o;
  }
  // Each of these three helpers runs one frame, so every pointer step is seen separately and has
  // its own delta.
  void press(float x, float y) { w->input().press(x, y); w.frames(1); }
  void move(float x, float y) { w->input().move(x, y); w.frames(1); }
  void release(float x, float y) { w->input().release(x, y); w.frames(1); }
  float x() const { return content->anchoredPosition().x; }
  int clicks() const {
    // rfind with start position 0 matches only at the beginning, so this counts entries that start
    // with click:.
    return static_cast<int>(std::count_if(events().begin(), events().end(), [](auto& e) { return e.rfind("click:", 0) == 0; }));
  }
  bool sceneSawPointer() const {
    return std::any_of(events().begin(), events().end(), [](auto& e) { return e.rfind("scene-", 0) == 0; });
  }
};

TEST(ScrollView, TheDerivedCreationStepRunsOnce) {
  ScrollWorld s;
  EXPECT_EQ(s.view->created, 1);
}

TEST(ScrollView, ADragBeginsTenPixelsOutMovesTheContentAndEndsWithTheLastMovement) {
  ScrollWorld s;
  s.press(200, 640);
  // Only 5 pixels from the press, so this is not a drag yet.
  s.move(205, 640);
  EXPECT_TRUE(s.view->begins.empty());
  s.move(215, 640);
  ASSERT_EQ(s.view->begins.size(), 1u);
  EXPECT_EQ(s.view->begins[0].position, engine::Vec2(215, 640));
  EXPECT_EQ(s.view->begins[0].pressPosition, engine::Vec2(200, 640));
  // The movement that starts the drag does not shift the content. 215 becomes the zero point, so
  // the content does not jump by the threshold.
  EXPECT_FLOAT_EQ(s.x(), 0);
  s.move(255, 650);
  EXPECT_FLOAT_EQ(s.x(), 40);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 0);  // not a vertical view
  s.move(262, 650);
  // Measured from where the drag began: 262 - 215 = 47.
  EXPECT_FLOAT_EQ(s.x(), 47);
  s.release(262, 650);
  ASSERT_EQ(s.view->ends.size(), 1u);
  // The end event reports the last real movement, 262 - 255 = 7, although the release itself did
  // not move the pointer.
  EXPECT_EQ(s.view->ends[0].delta, engine::Vec2(7, 0));
  EXPECT_EQ(s.clicks(), 0);  // a drag is no click on the tile it began on
  EXPECT_FALSE(s.sceneSawPointer());
}

TEST(ScrollView, AWiggleUnderTheThresholdIsStillAClickOnTheTile) {
  ScrollWorld s;
  s.press(200, 640);
  // 6 across and 4 up is about 7.2 pixels, still below ten.
  s.move(206, 644);
  s.release(206, 644);
  EXPECT_TRUE(s.view->begins.empty());
  EXPECT_EQ(s.clicks(), 1);
  EXPECT_FLOAT_EQ(s.x(), 0);
}

TEST(ScrollView, ContentMovesInLayoutUnitsWhateverTheScreenScale) {
  ScrollWorld s(json::object(), 1440, 2560);
  s.press(400, 1280);
  // Starts the drag at 420. The move to 320 is then -100 pixels, and a screen twice as wide as 720
  // halves that to -50.
  s.move(420, 1280);
  s.move(320, 1280);
  EXPECT_FLOAT_EQ(s.x(), -50);  // 100 pixels at scale 2
  s.release(320, 1280);
}

// The drag starts at 580, then five moves of 20 pixels, one per frame, lead to 480. The content is
// at -100 with a steady leftward speed when the pointer is released.
void flickLeft(ScrollWorld& s) {
  s.press(600, 640);
  s.move(580, 640);
  for (int i = 0; i < 5; ++i) s.move(560 - 20.0f * i, 640);
  s.release(480, 640);
}

TEST(ScrollView, InertiaCarriesTheContentOnAfterAFlickAndComesToRest) {
  ScrollWorld s(json{{"inertia", true}});
  flickLeft(s);
  float atRelease = s.x();
  s.w.frames(10);
  EXPECT_LT(s.x(), atRelease - 10);  // kept moving left
  // Ten seconds at 60 frames per second, ample time for the speed to fade. It has to reach exactly
  // zero, not just become small.
  s.w.frames(600);
  float settled = s.x();
  s.w.frames(10);
  EXPECT_FLOAT_EQ(s.x(), settled);
  EXPECT_EQ(s.view->velocity(), engine::Vec2(0, 0));
}

TEST(ScrollView, StopMovementAtTheReleaseLeavesTheContentWhereItIs) {
  ScrollWorld s(json{{"inertia", true}});
  flickLeft(s);
  s.view->stopMovement();
  float stopped = s.x();
  s.w.frames(10);
  EXPECT_FLOAT_EQ(s.x(), stopped);
}

TEST(ScrollView, ClampedContentStaysCoveringTheView) {
  ScrollWorld s(json{{"movementType", 2}});
  s.press(200, 640);
  s.move(220, 640);
  s.move(320, 640);
  EXPECT_FLOAT_EQ(s.x(), 0);  // its left edge cannot leave the view's
  // The pointer asks for -2220, but the content is held at 600 - 1800 = -1200, where its right
  // edge meets the view's.
  s.move(-2000, 640);
  EXPECT_FLOAT_EQ(s.x(), -1200);  // nor its right edge
  s.release(-2000, 640);
  s.w.frames(5);
  EXPECT_FLOAT_EQ(s.x(), -1200);
}

TEST(ScrollView, ElasticContentGivesLessThanTheDragAndSpringsBack) {
  ScrollWorld s(json{{"movementType", 1}});
  s.press(200, 640);
  s.move(220, 640);
  s.move(320, 640);
  EXPECT_GT(s.x(), 0);
  // The pointer pulled 100 units past the edge, and the content follows only part of the way.
  EXPECT_LT(s.x(), 100);
  s.release(320, 640);
  // Inertia is off in this scene, so the return to the edge within 1.5 s must come from the
  // elastic movement itself.
  s.w.frames(90);
  EXPECT_NEAR(s.x(), 0, 0.5f);
}

}  // namespace
