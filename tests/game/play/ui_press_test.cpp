// A press on a UI button in a stage: the quick tap still reaches the ball
// launcher, but a drag that begins on the button does not turn the view.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/play/scorecamera.h"
#include "play_support.h"

using nlohmann::json;

namespace {

// The play fixture with a 200 x 100 button in the middle of the 720 x 1280 screen.
json stageWithButton() {
  play_test::StageOptions o;
  o.physics = true;
  json scene = play_test::stageScene(o);
  scene["objects"].push_back({{"id", 900}, {"name", "HudCanvas"}, {"components", {{{"type", "Canvas"}}}}});
  scene["objects"].push_back({{"id", 901},
                              {"name", "Hud"},
                              {"parent", 900},
                              {"components",
                               {{{"type", "RectTransform"}, {"size", {200, 100}}}, {{"type", "Image"}},
                                {{"type", "Button"}}}}});
  return scene;
}

struct Stage {
  testing_support::TestWorld w;
  Stage() {
    w.loadJson("shot1", stageWithButton());
    w.frames(2);
  }
  engine::Vec3 rig() { return play_test::object(w.engine(), "CameraAxis").transform().eulerAngles(); }
  void drag(float fromX, float fromY, float toX, float toY) {
    w->input().press(fromX, fromY);
    w.frames(1);
    w->input().move(toX, toY);
    w.frames(1);
    w->input().release(toX, toY);
    w.frames(1);
  }
};

TEST(UiPressInStage, QuickTapOnAButtonStillThrowsABall) {
  Stage s;
  int before = play_test::launcher(s.w.engine()).score;
  play_test::tapFrame(s.w.engine(), 360, 640);  // on the button
  EXPECT_EQ(play_test::launcher(s.w.engine()).score, before - 1);
  EXPECT_EQ(play_test::countTagged(s.w.engine(), "ball"), 1u);
}

TEST(UiPressInStage, DragBegunOnAButtonDoesNotTurnTheViewButOneElsewhereDoes) {
  Stage s;
  engine::Vec3 start = s.rig();
  s.drag(360, 640, 460, 640);  // begins on the button
  EXPECT_EQ(s.rig(), start);
  s.drag(100, 200, 200, 200);  // begins on the scene
  EXPECT_NE(s.rig().y, start.y);
}

}  // namespace
