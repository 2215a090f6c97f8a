// The first edition's game over: once the balls are out, the first standing
// cube whose body reads exactly zero velocity ends the play at once.
#include <gtest/gtest.h>

#include "../play/play_support.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "game/play/StageController.h"

using play_test::controller;
using play_test::object;

namespace {

// Builds a one-stage world with physics for the named controller. Cube numbers here start at 1, as
// in the object names, while the controller's cubes vector starts at 0.
struct Stage {
  testing_support::TestWorld w;
  explicit Stage(const std::string& name, int cubes, int playcountBefore = 4) {
    play_test::StageOptions o;
    o.controller = name;
    o.cubes = cubes;
    o.physics = true;
    // The play count is stored before the scene loads, so the stage's scripts find it from their
    // first frame on.
    w->prefs().setInt("Playcount", playcountBefore);
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(1);
  }
  engine::Engine& e() { return w.engine(); }
  engine::RigidBody& body(int k) { return *object(e(), "Cube" + std::to_string(k)).getComponent<engine::RigidBody>(); }
  bool over() { return object(e(), "gameover").activeSelf(); }
  void ballsOut() { w->sendMessage(nullptr, object(e(), "FallZone"), "tamazero", true); }
  void settle() {
    // The wait gives up after 600 frames without failing, so a test that depends on sleeping cubes
    // has to check for it, as the first one does.
    w.runUntil(
        [&] {
          for (int k = 1; k <= static_cast<int>(controller(e()).cubes.size()); ++k)
            if (!body(k).isSleeping()) return false;
          return true;
        },
        600);
  }
};

TEST(FirstEdition, CubesAsleepOnTheTableEndThePlayInTheFirstTestWithOneGameOver) {
  Stage s("stacktopple3fall", 3);
  s.settle();
  ASSERT_TRUE(s.body(1).isSleeping());
  s.w.frames(30);
  EXPECT_FALSE(s.over()) << "no test while balls remain";
  s.ballsOut();
  EXPECT_EQ(controller(s.e()).tama, 0);
  s.w.frames(1);
  EXPECT_TRUE(s.over());
  EXPECT_EQ(controller(s.e()).gameoverhyouzi, 1);
  // All three cubes satisfy the test in the same frame, so this would read 3 if each of them ended
  // the play.
  EXPECT_EQ(play_test::interstitialShows(s.e()), 1u) << "three cubes at rest, one game over";
  s.w.frames(30);
  EXPECT_EQ(play_test::interstitialShows(s.e()), 1u);
}

TEST(FirstEdition, AStageWhoseCubesKeepMovingDoesNotEnd) {
  Stage s("stacktopple3fall", 3);
  s.settle();
  s.ballsOut();
  for (int i = 0; i < 300; ++i) {
    // The direction flips every 20 frames, -0.3 for frames 0 to 19 and +0.3 for 20 to 39. That is
    // a drift of about 0.1 units each way, so the cubes keep moving without leaving the table.
    for (int k = 1; k <= 3; ++k) s.body(k).setVelocity({0, 0, (i / 20) % 2 ? 0.3f : -0.3f});
    s.w.frames(1);
    ASSERT_FALSE(s.over()) << "frame " << i;
  }
}

TEST(FirstEdition, TheVelocityMustBeExactlyZero) {
  Stage s("stacktopple1fall", 1);
  engine::RigidBody& b = s.body(1);
  engine::RigidBodySettings floating = b.settings();
  // Without gravity, and lifted clear of the table, the cube meets nothing that would change its
  // tiny velocity.
  floating.useGravity = false;
  b.setSettings(floating);
  object(s.e(), "Cube1").transform().setPosition({0, 5, 0});
  s.w.frames(1);
  b.setVelocity({1e-6f, 0, 0});
  s.ballsOut();
  s.w.frames(60);  // well within the time the body needs to fall asleep
  // Checks the premise: had the body fallen asleep, the next line would prove nothing about small
  // velocities.
  EXPECT_GT(b.velocity().x, 0.0f);
  EXPECT_FALSE(s.over());
}

TEST(FirstEdition, OnlyTheLastCubeAtRestEndsThePlayAsWell) {
  Stage s("stacktopple36fall", 36);
  s.settle();
  // Every cube but the last is counted by the fall zone.
  for (int k = 1; k < 36; ++k)
    controller(s.e()).onTriggerEnter(*object(s.e(), "Cube" + std::to_string(k)).getComponent<engine::RigidBody>());
  s.w.frames(1);
  s.ballsOut();
  s.w.frames(1);
  EXPECT_TRUE(s.over());
}

TEST(FirstEdition, ACubeWithoutABodyStopsTheTestAtIt) {
  Stage s("stacktopple3fall", 3);
  s.settle();
  // The cubes have settled, so cube 2 or 3 would end the play if the test got that far.
  controller(s.e()).cubes[0].fall = &object(s.e(), "ScoreText");  // no rigid body there
  s.ballsOut();
  s.w.frames(5);
  EXPECT_FALSE(s.over()) << "cubes 2 and 3 are never reached";
}

}  // namespace
