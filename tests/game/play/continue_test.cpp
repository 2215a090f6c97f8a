// The zero-ball delay, "tamazero" and the continue re-arm through the real
// rewarded-video manager, and play without the "video" object.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Text.h"
#include "game/play/ObservationCamera.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"
#include "game/services/video.h"
#include "play_support.h"

using play_test::controller;
using play_test::launcher;
using play_test::object;

namespace {

// Plays a stage with the rewarded-video manager in place, one millisecond per frame. The default
// stored count of 4 becomes 5 at load, so each game over passes the ad cadence. The world options
// are a parameter so that a test can change the platform.
struct Play {
  testing_support::TestWorld w;
  explicit Play(play_test::StageOptions o = {}, int playcountBefore = 4,
                testing_support::TestWorldOptions wo = play_test::millisecondWorld())
      : w(std::move(wo)) {
    w->prefs().setInt("Playcount", playcountBefore);
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(600);  // the interstitial and the rewarded video have loaded
  }
  engine::Engine& e() { return w.engine(); }
  bool over() { return object(e(), "gameover").activeSelf(); }
  // Time stamp of the frame that runs next. Read before frames(n), it is the start t0 of a span
  // that ends at t0 + n - 1.
  uint32_t nextMs() { return w->clock().elapsedMs(); }
  /// Watches the continue video to the end (the manager's closed handler runs in the next frame).
  void watchContinueVideo() {
    play_test::videoManager(e()).continueads();
    engine::sdk::adNetwork(e()).finishVideo(true);
  }
};

// The frame at t0 is the first to see the count at 0. After 2000 frames the clock has reached t0 +
// 1999 and nothing is sent; frame 2001 runs at t0 + 2000 and sends the message.
TEST(ZeroBallDelay, TamazeroComesOnce2000MsAfterTheCountReachedZero) {
  Play p;
  const uint32_t t0 = p.nextMs();
  launcher(p.e()).score = 0;  // as the last throw leaves it
  p.w.frames(2000);           // t0 .. t0 + 1999
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 0);
  EXPECT_EQ(controller(p.e()).tama, 4);
  p.w.frames(1);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 1);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).lastMs, static_cast<int>(t0 + 2000));
  EXPECT_EQ(controller(p.e()).tamazerotime, static_cast<int>(t0 + 2000));
  // The launcher's load is 1 once the message has gone out, and stays so until a continue sets it
  // back to 0. Another 5000 frames therefore bring no second message.
  EXPECT_EQ(launcher(p.e()).load, 1);
  p.w.frames(5000);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 1);
  // The duration keeps growing after the message: 7001 frames have run since t0, so the last one
  // is 7000 ms later.
  EXPECT_EQ(launcher(p.e()).duration, 7000);
}

// The delay starts at exactly 0, not at anything below 1. The 3000 frames exceed the 2000 ms
// delay, so a wrongly started one would show.
TEST(ZeroBallDelay, NegativeCountNeverStartsTheDelay) {
  play_test::StageOptions o;
  o.balls = -1;
  Play p(o);
  p.w.frames(3000);
  EXPECT_EQ(launcher(p.e()).timefirst, 0);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 0);
}

// Goes through a whole round: game over, video, re-arm, second game over. Each part of the state
// is checked, because a flag left over from the first round would block or hasten the second.
TEST(Continue, ReArmsControllerAndLauncherAndASecondGameOverFollowsTheNewSnapshot) {
  Play p;  // play count 5: every game over asks for an interstitial
  game::StageController& c = controller(p.e());
  game::scorecamera& sc = launcher(p.e());
  sc.score = 0;
  // 2451 frames are the 2001 up to the message plus the 450 until the game over screen.
  p.w.frames(2451);
  ASSERT_TRUE(p.over());
  EXPECT_EQ(play_test::interstitialShows(p.e()), 1u);
  auto& orbit = *object(p.e(), "CameraAxis").getComponent<game::ObservationCamera>();
  // Switched off by hand, so that finding it enabled later proves the re-arm did it.
  orbit.setEnabled(false);

  p.watchContinueVideo();
  p.w.frames(1);  // closed handler, then the controller's re-arm in the same frame
  EXPECT_FALSE(p.over());
  EXPECT_TRUE(orbit.enabled());
  EXPECT_EQ(sc.score, 3);
  EXPECT_EQ(object(p.e(), "ScoreText").getComponent<engine::Text>()->text, "3");
  EXPECT_EQ(c.gameoverhyouzi, 0);
  EXPECT_EQ(c.tama, 1);
  EXPECT_EQ(sc.timefirst, 0);
  EXPECT_EQ(sc.load, 0);
  EXPECT_EQ(play_test::videoManager(p.e()).continueon, 0);

  // Three balls are back, so even 3000 ms, longer than the delay, must leave the message count at
  // 1.
  p.w.frames(3000);  // balls left: no rest test, no message
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 1);
  EXPECT_FALSE(p.over());

  // The count reaches 0 again; a cube moved meanwhile is compared with its new place.
  object(p.e(), "Cube1").transform().setPosition({50, 50, 50});
  const uint32_t t1 = p.nextMs();
  sc.score = 0;
  p.w.frames(2001);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 2);
  EXPECT_EQ(c.tamazerotime, static_cast<int>(t1 + 2000));
  // The stored x is the moved cube's 50, so the snapshot was taken afresh. Compared with the old
  // place, the cube would look as if it were still moving.
  EXPECT_EQ(c.cubes[0].x, 50.0f);
  p.w.frames(450);
  EXPECT_TRUE(p.over());
  EXPECT_EQ(c.gameoverhyouzi, 1);
  EXPECT_EQ(play_test::interstitialShows(p.e()), 2u) << "the same play count asks again";
}

// The re-arm has two halves. The controller resets its own fields even without the launcher, but
// continueon is cleared only once the launcher has been reset too. Clearing it earlier would leave
// load at 1, and no later "tamazero" would be sent.
TEST(Continue, WhileTheLauncherIsSwitchedOffTheReArmWaitsForIt) {
  Play p;
  game::StageController& c = controller(p.e());
  launcher(p.e()).score = 0;
  p.w.frames(2451);
  ASSERT_TRUE(p.over());
  object(p.e(), "scorecamera").setActive(false);
  auto& vm = play_test::videoManager(p.e());
  vm.continueon = 1;
  p.w.frames(10);
  EXPECT_EQ(c.gameoverhyouzi, 0);
  EXPECT_EQ(c.tama, 1);
  EXPECT_EQ(vm.continueon, 1) << "tried again in every frame";
  EXPECT_EQ(launcher(p.e()).load, 1);
  object(p.e(), "scorecamera").setActive(true);
  p.w.frames(1);
  EXPECT_EQ(vm.continueon, 0);
  EXPECT_EQ(launcher(p.e()).load, 0);
}

// In the editor the controller holds no reference to the video object, although the manager exists
// in the scene. Both flags are set to 1 by hand, so any re-arm would show as a 0.
TEST(Continue, InTheEditorNoContinueIsNoticed) {
  testing_support::TestWorldOptions wo = play_test::millisecondWorld();
  wo.platform.platform = engine::RuntimePlatform::Editor;
  Play p({}, 4, std::move(wo));
  EXPECT_EQ(controller(p.e()).VO.get(), nullptr);
  auto& vm = play_test::videoManager(p.e());
  vm.continueon = 1;
  controller(p.e()).gameoverhyouzi = 1;
  p.w.frames(5);
  EXPECT_EQ(vm.continueon, 1);
  EXPECT_EQ(controller(p.e()).gameoverhyouzi, 1);
}

// Here continuescore works by itself, without continueon: it brings the count back to 3 and hides
// the screen. One frame is enough, far less than the zero-ball delay.
TEST(Continue, ContinueScoreRestoresTheCountAndHidesTheGameOverScreen) {
  Play p;
  launcher(p.e()).score = 0;
  object(p.e(), "gameover").setActive(true);
  play_test::videoManager(p.e()).continuescore = 1;
  p.w.frames(1);
  EXPECT_EQ(launcher(p.e()).score, 3);
  EXPECT_FALSE(p.over());
  EXPECT_EQ(play_test::videoManager(p.e()).continuescore, 0);
}

// Without the persistent "video" object the stage is still played to its end;
// only the continue is unavailable.
TEST(WithoutVideoObject, TheStageIsStillLost) {
  // Leaves the object out of the scene; the launcher must still take its starting count of 3 and
  // send its message on time.
  play_test::StageOptions o;
  o.videoObject = false;
  Play p(o);
  EXPECT_EQ(controller(p.e()).VO.get(), nullptr);
  EXPECT_EQ(launcher(p.e()).initialscore, 3);
  EXPECT_EQ(object(p.e(), "ScoreText").getComponent<engine::Text>()->text, "3");
  launcher(p.e()).score = 0;
  p.w.frames(2001);
  EXPECT_EQ(play_test::tamazeroCounter(p.e()).count, 1);
  p.w.frames(450);
  EXPECT_TRUE(p.over());
}

// The stage's own cubes enter the fall zone here, so their scene tags are what gets counted. The
// controller and the cube count must agree, or the clear would not come after two entries.
TEST(WithoutVideoObject, TheStageIsStillCleared) {
  play_test::StageOptions o;
  o.videoObject = false;
  o.cubes = 2;
  o.controller = "stacktopple2fall";
  Play p(o);
  game::StageController& c = controller(p.e());
  for (int k = 1; k <= 2; ++k)
    c.onTriggerEnter(*object(p.e(), "Cube" + std::to_string(k)).addComponent<engine::Text>());
  // One frame starts the clear sequence, and 700 more make up the 0.7 s until the screen.
  p.w.frames(701);
  EXPECT_TRUE(object(p.e(), "gameclear").activeSelf());
}

}  // namespace
