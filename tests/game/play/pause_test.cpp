// The pause menu: what opening and closing it switch, the camera's return
// 0.1 s after the close, and that time runs on while it is open.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/play/ObservationCamera.h"
#include "game/play/StageController.h"
#include "game/play/pause.h"
#include "game/play/scorecamera.h"
#include "play_support.h"

using play_test::object;

namespace {

// Runs one frame after loading, so the objects have started before a test acts. click() runs a
// frame as well, and the button takes effect in it, so delays are counted from the frames that
// follow.
struct Stage {
  testing_support::TestWorld w;  // 60 frames per second: 0.1 s is 6 frames
  explicit Stage(play_test::StageOptions o = {}, testing_support::TestWorldOptions wo = {}) : w(std::move(wo)) {
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(1);
  }
  engine::Engine& e() { return w.engine(); }
  game::pause& menu() { return play_test::pauseMenu(e()); }
  game::ObservationCamera& orbit() { return play_test::orbit(e()); }
  bool screenShown() { return object(e(), "PauseCanvasObj/PauseCanvas").activeSelf(); }
  bool launcherOn() { return object(e(), "scorecamera").activeSelf(); }
  void click(const std::string& path) {
    w->input().click(path);
    w.frames(1);
  }
};

TEST(PauseMenu, OpeningStopsLauncherAndCameraClosingGivesTheLauncherAtOnceAndTheCameraLater) {
  Stage s;
  EXPECT_EQ(s.menu().pauseon, 0);
  s.click("PauseButton");
  EXPECT_TRUE(s.screenShown());
  EXPECT_FALSE(s.launcherOn());
  EXPECT_FALSE(s.orbit().enabled());
  EXPECT_EQ(s.menu().pauseon, 1);

  s.click("PauseCanvasObj/PauseCanvas/ResumeButton");
  EXPECT_FALSE(s.screenShown());
  EXPECT_TRUE(s.launcherOn());
  EXPECT_EQ(s.menu().pauseon, 0);
  // The close fell in the click's own frame. Five more frames are 5/60 s, about 0.083 s, so the
  // camera must still be off; the sixth reaches 0.1 s.
  s.w.frames(5);
  EXPECT_FALSE(s.orbit().enabled()) << "the camera waits 0.1 s";
  s.w.frames(1);
  EXPECT_TRUE(s.orbit().enabled());
}

TEST(PauseMenu, ADragInProgressIsOverAfterTheResume) {
  Stage s;
  // This press is never released, so the move to x = 200 at the end would turn the camera if the
  // drag had survived the pause.
  s.w->input().press(100, 100);
  s.w.frames(1);
  ASSERT_TRUE(s.orbit().dragging());
  s.click("PauseButton");
  EXPECT_FALSE(s.orbit().dragging());
  s.click("PauseCanvasObj/PauseCanvas/ResumeButton");
  // Six frames switch the camera back on; without them the yaw would hold merely because the
  // camera is off.
  s.w.frames(6);
  const float yaw = object(s.e(), "CameraAxis").transform().eulerAngles().y;
  s.w->input().move(200, 100);
  s.w.frames(1);
  EXPECT_FLOAT_EQ(object(s.e(), "CameraAxis").transform().eulerAngles().y, yaw);
}

TEST(PauseMenu, ReopeningWithinTheDelayKeepsTheCameraOff) {
  Stage s;
  s.click("PauseButton");
  s.click("PauseCanvasObj/PauseCanvas/ResumeButton");
  s.w.frames(2);
  s.click("PauseButton");  // within 0.1 s of the close
  // 30 frames are 0.5 s, well past the switch-on that the first close asked for.
  s.w.frames(30);
  EXPECT_FALSE(s.orbit().enabled());
  EXPECT_EQ(s.menu().pauseon, 1);
}

TEST(PauseMenu, ClosingTwiceAsksForTwoSwitchOnsAndEndsOpen) {
  Stage s;
  s.click("PauseButton");
  s.menu().offPause();
  s.menu().offPause();
  EXPECT_EQ(s.menu().pauseon, 0);
  // offPause() was called directly, without a click's frame, so seven frames here match a click
  // plus six elsewhere.
  s.w.frames(7);
  EXPECT_TRUE(s.orbit().enabled());
}

TEST(PauseMenu, ClosingWithoutTheLauncherStillHidesTheScreen) {
  // A stage whose pause menu finds no launcher at its start.
  nlohmann::json scene = play_test::stageScene({});
  testing_support::TestWorld w;
  for (auto it = scene["objects"].begin(); it != scene["objects"].end(); ++it)
    if ((*it)["name"] == "scorecamera") {
      // erase() invalidates the iterator, so the loop has to end here. No other object refers to
      // the launcher's id.
      scene["objects"].erase(it);
      break;
    }
  w.loadJson("stage", scene);
  w.frames(1);
  auto& menu = play_test::pauseMenu(w.engine());
  EXPECT_EQ(menu.scorecameraobj.get(), nullptr);
  w->input().click("PauseButton");
  w.frames(1);
  EXPECT_TRUE(object(w.engine(), "PauseCanvasObj/PauseCanvas").activeSelf());
  EXPECT_EQ(menu.pauseon, 0) << "opening stops where the launcher is needed";
  // Opening left pauseon at 0. Setting it by hand makes the last check prove that closing resets
  // it.
  menu.pauseon = 1;
  w->input().click("PauseCanvasObj/PauseCanvas/ResumeButton");
  w.frames(1);
  EXPECT_FALSE(object(w.engine(), "PauseCanvasObj/PauseCanvas").activeSelf());
  EXPECT_EQ(menu.pauseon, 0);
}

TEST(PauseMenu, TimeRunsOnADelayThatRanOutWhilePausedSendsTamazeroAtTheResume) {
  testing_support::TestWorldOptions wo = play_test::millisecondWorld();
  play_test::StageOptions o;
  o.balls = 0;  // the zero-ball delay starts in the first frame
  Stage s(o, std::move(wo));
  s.click("PauseButton");
  // The launcher is inactive for these 3 s, so nothing is sent. The delay follows the clock, so it
  // has already run out in the resume's own frame.
  s.w.frames(3000);
  EXPECT_EQ(play_test::tamazeroCounter(s.e()).count, 0);
  s.click("PauseCanvasObj/PauseCanvas/ResumeButton");
  EXPECT_EQ(play_test::tamazeroCounter(s.e()).count, 1);
}

TEST(PauseMenu, AGameOverWhilePausedShowsItsScreenOverTheOpenMenu) {
  testing_support::TestWorldOptions wo = play_test::millisecondWorld();
  Stage s({}, std::move(wo));
  s.click("PauseButton");
  s.w->sendMessage(nullptr, object(s.e(), "FallZone"), "tamazero", true);
  // The cubes have no bodies here and stay put. The 451st frame is the first to read 450 ms, when
  // they are found at rest.
  s.w.frames(451);
  EXPECT_TRUE(object(s.e(), "gameover").activeSelf());
  EXPECT_TRUE(s.screenShown());
  EXPECT_EQ(s.menu().pauseon, 1);
  s.click("PauseCanvasObj/PauseCanvas/ResumeButton");
  EXPECT_TRUE(s.launcherOn());
  s.w.frames(100);
  EXPECT_TRUE(s.orbit().enabled());
}

}  // namespace
