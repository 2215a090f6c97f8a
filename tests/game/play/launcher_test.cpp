// The ball launcher over a physics stage: the tap window, the throw, the
// ball count and its text, and which taps the pause button takes.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/play/pause.h"
#include "game/play/scorecamera.h"
#include "play_support.h"

using engine::Vec3;
using play_test::launcher;
using play_test::object;

namespace {

// These tests drive the ball launcher with simulated pointer input on a stage scene and read the
// outcome from the tagged balls, the launcher's fields and the score text. Stage loads the scene
// with physics on and runs one frame before a test acts. Its default world advances one
// millisecond per frame, so frame counts double as hold times. Input calls only queue events and a
// following frame handles them, so a press, release and click made without a frame between them
// all land in the same frame.
struct Stage {
  testing_support::TestWorld w;
  explicit Stage(int balls = 3, testing_support::TestWorldOptions wo = play_test::millisecondWorld())
      : w(std::move(wo)) {
    play_test::StageOptions o;
    o.physics = true;
    o.balls = balls;
    w.loadJson("shot7", play_test::stageScene(o));
    w.frames(1);
  }
  engine::Engine& e() { return w.engine(); }
  size_t balls() { return play_test::countTagged(e(), "ball"); }
  game::pause& menu() { return play_test::pauseMenu(e()); }
  std::string text() { return object(e(), "ScoreText").getComponent<engine::Text>()->text; }
  /// A press, `holdMs` frames of one millisecond, then the release frame.
  void tap(int holdMs, float x = 360, float y = 640) {
    w->input().press(x, y);
    // Press and release share one frame here, which gives a hold of exactly 0 ms.
    if (holdMs == 0) {
      w->input().release(x, y);
      w.frames(1);
      return;
    }
    // The press is handled in the first of these frames and the release in the one after the last,
    // so the measured hold equals holdMs: with 150, frame 1 to frame 151.
    w.frames(holdMs);
    w->input().release(x, y);
    w.frames(1);
  }
};

struct TapCase {
  int holdMs;
  bool throws;
};

class TapWindow : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapWindow, OnlyAReleaseWithin150MsOfThePressThrows) {
  Stage s;
  s.tap(GetParam().holdMs);
  EXPECT_EQ(s.balls(), GetParam().throws ? 1u : 0u);
  // `score` is the number of balls left, not points: it starts at 3 and a throw takes one off.
  EXPECT_EQ(launcher(s.e()).score, GetParam().throws ? 2 : 3);
  EXPECT_EQ(launcher(s.e()).touchuptime - launcher(s.e()).touchdowntime, GetParam().holdMs);
  EXPECT_EQ(s.text(), GetParam().throws ? "2" : "3");
}

// The pair 150 and 151 pins the edge of the window: a hold of exactly 150 ms still throws.
INSTANTIATE_TEST_SUITE_P(Holds, TapWindow,
                         ::testing::Values(TapCase{0, true}, TapCase{1, true}, TapCase{150, true},
                                           TapCase{151, false}, TapCase{1000, false}),
                         [](const auto& info) { return "hold" + std::to_string(info.param.holdMs) + "ms"; });

TEST(Launcher, AThrowMakesOneBallAtTheMainCameraAtSpeed40AlongTheCameraRay) {
  Stage s;
  // A point other than tap()'s default makes the direction check depend on where the pointer was.
  const Vec3 pointer{200, 900, 0};
  s.tap(0, pointer.x, pointer.y);
  std::vector<engine::GameObject*> balls = s.e().findAllWithTag("ball");
  ASSERT_EQ(balls.size(), 1u);
  const Vec3 at = object(s.e(), "CameraAxis/MainCamera").transform().position();
  const Vec3 p = balls[0]->transform().position();
  // At speed 40 a single 1 ms step would carry the ball 0.04, far beyond this tolerance, so the
  // check also shows that it has not moved yet when the throwing frame ends.
  EXPECT_NEAR(p.x, at.x, 1e-4);
  EXPECT_NEAR(p.y, at.y, 1e-4);
  EXPECT_NEAR(p.z, at.z, 1e-4);
  // The ray is rebuilt after the throw, which works because a press and release at one point leave
  // the camera unturned.
  const Vec3 dir = engine::mainCamera(s.e())->screenPointToRay(pointer).direction.normalized();
  const Vec3 v = balls[0]->getComponent<engine::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, dir.x * 40, 1e-3);
  EXPECT_NEAR(v.y, dir.y * 40, 1e-3);
  EXPECT_NEAR(v.z, dir.z * 40, 1e-3);
  EXPECT_EQ(s.e().activeSceneName(), s.e().prefs().getString("lastplayscene"));
  EXPECT_EQ(s.e().prefs().getString("lastplayscene"), "shot7");
}

TEST(Launcher, WithNoBallsLeftATapThrowsNothingAndStillShowsZero) {
  Stage s(1);
  s.tap(0);
  EXPECT_EQ(s.balls(), 1u);
  EXPECT_EQ(launcher(s.e()).timefirst, 1) << "the delay starts in the step of the last throw";
  // This second tap finds the count at 0; the one ball in the scene is still the one thrown
  // before.
  s.tap(0);
  EXPECT_EQ(s.balls(), 1u);
  EXPECT_EQ(launcher(s.e()).score, 0);
  EXPECT_EQ(s.text(), "0");
}

TEST(Launcher, WithoutAMainCameraTheThrowEndsBeforeTheCountChanges) {
  Stage s;
  // Changing the tag takes the main camera away while the object itself stays in the scene. Only
  // the count and its text are checked afterwards, not whether a ball was made.
  object(s.e(), "CameraAxis/MainCamera").setTag("Untagged");
  s.tap(0);
  EXPECT_EQ(launcher(s.e()).score, 3);
  EXPECT_EQ(s.text(), "3");
}

TEST(Launcher, WithoutTheVideoObjectTapsStillThrow) {
  // The world is built by hand because Stage has no parameter for leaving out the video object.
  testing_support::TestWorld w(play_test::millisecondWorld());
  play_test::StageOptions o;
  o.physics = true;
  o.videoObject = false;
  w.loadJson("stage", play_test::stageScene(o));
  w.frames(1);
  w->input().press(360, 640);
  w->input().release(360, 640);
  w.frames(1);
  EXPECT_EQ(play_test::countTagged(w.engine(), "ball"), 1u);
}

TEST(Launcher, ATapOnThePauseButtonThrowsNothing) {
  Stage s;
  // The press lands on the pause button; its click comes with the release and
  // opens the menu in the UI phase, before the launcher's step of that frame.
  s.w->input().press(680, 1240);
  // The hold is only 1 ms, well inside the tap window, so it is the opened menu and not the timing
  // that prevents the throw.
  s.w.frames(1);
  s.w->input().release(680, 1240);
  s.w->input().click("PauseButton");
  s.w.frames(1);
  EXPECT_EQ(s.balls(), 0u);
  EXPECT_EQ(launcher(s.e()).score, 3);
  // The same with press, release and click in one frame.
  s.menu().offPause();
  // The menu was closed by a direct call, so these frames run with the launcher back on and no
  // input waiting.
  s.w.frames(10);
  s.w->input().press(680, 1240);
  s.w->input().release(680, 1240);
  s.w->input().click("PauseButton");
  s.w.frames(1);
  EXPECT_EQ(s.balls(), 0u);
  // Closing: the launcher, back on in that frame's UI phase, sees the release
  // of a press it never saw, long after the press it last saw.
  s.w.frames(500);
  s.w->input().press(360, 200);
  s.w.frames(1);
  // The last press the launcher can have seen is now more than 500 ms old, so the release falls
  // outside the 150 ms window.
  s.w->input().release(360, 200);
  s.w->input().click("PauseCanvasObj/PauseCanvas/ResumeButton");
  s.w.frames(1);
  EXPECT_EQ(s.balls(), 0u);
  EXPECT_EQ(launcher(s.e()).score, 3);
  // Taps throw again once the menu is closed.
  s.tap(0);
  EXPECT_EQ(s.balls(), 1u);
}

TEST(Launcher, ATapOnAResultScreenButtonStillThrows) {
  Stage s;
  // The result screen is switched on directly, without playing the stage to its end.
  object(s.e(), "gameclear").setActive(true);
  s.w->input().press(360, 300);
  s.w->input().release(360, 300);
  // Unlike a click on the pause button, this one leaves the launcher on, so the release in the
  // same frame still throws.
  s.w->input().click("gameclear/NextButton");
  s.w.frames(1);
  EXPECT_EQ(s.balls(), 1u);
  EXPECT_EQ(launcher(s.e()).score, 2);
}

TEST(Launcher, ADragOfAnyLengthTurnsTheCameraOnlyAQuickOneThrows) {
  Stage s;
  const float yaw0 = object(s.e(), "CameraAxis").transform().eulerAngles().y;
  s.w->input().press(300, 600);
  s.w.frames(1);
  s.w->input().move(400, 600);
  s.w.frames(1);
  s.w->input().release(400, 600);
  s.w.frames(1);
  EXPECT_NE(object(s.e(), "CameraAxis").transform().eulerAngles().y, yaw0);
  EXPECT_EQ(s.balls(), 1u) << "released 2 ms after its press";
  s.w->input().press(300, 600);
  // A hold of 300 ms is twice the tap window, so the release below adds no second ball.
  s.w.frames(300);
  s.w->input().release(500, 600);
  s.w.frames(1);
  EXPECT_EQ(s.balls(), 1u);
}

TEST(LauncherCompanions, ShotoffSwitchesTheLauncherOffAndScoretextColoursItsTextBlack) {
  testing_support::TestWorld w;
  nlohmann::json scene = play_test::stageScene({});
  // The extra objects are appended before loading, so they start together with the rest of the
  // stage.
  scene["objects"].push_back({{"id", 80}, {"name", "Stopper"}, {"behaviours", {{{"class", "shotoff"}}}}});
  scene["objects"].push_back({{"id", 81},
                              {"name", "Label"},
                              {"components", {{{"type", "Text"}, {"text", "x"}, {"color", "#FF8000"}}}},
                              {"behaviours", {{{"class", "scoretext"}}}}});
  w.loadJson("stage", scene);
  w.frames(1);
  // The object is switched off rather than destroyed, so it can still be looked up by name.
  EXPECT_FALSE(object(w.engine(), "scorecamera").activeSelf());
  // The label starts orange, so black can only come from the behaviour.
  EXPECT_EQ(object(w.engine(), "Label").getComponent<engine::Text>()->color, engine::Color(0, 0, 0, 1));
}

}  // namespace
