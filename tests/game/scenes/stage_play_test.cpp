// Playing the generated stages with scripted taps. A ball thrown from the
// camera at the middle of the screen reaches the structure and knocks cubes
// into the fall zone; a player who aims each ball at the lowest block still
// standing on the table or on a moving platform, allowing for the ball's drop
// and leading a moving block, and who turns the camera towards a block it
// cannot see on the screen, clears every stage with the balls it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "GeneratedScenes.h"
#include "tests_support/AimingPlayer.h"
#include "engine/core/Engine.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"

namespace scenes_test {
namespace {

using testing_support::kFramesBetweenThrows;

struct Stage {
  std::unique_ptr<testing_support::TestWorld> world;
  game::StageController* controller = nullptr;
  game::scorecamera* launcher = nullptr;
};

/// The title (the session services), then the stage, as a run reaches it.
Stage startStage(const std::string& scene) {
  Stage s;
  s.world = generatedWorld();
  engine::Engine& e = s.world->engine();
  e.loadSceneNow("title");
  s.world->frames(2);
  e.loadSceneNow(scene);
  s.world->frames(2);
  for (const StageEntry& row : stageEntries())
    if (row.scene == scene) s.controller = dynamic_cast<game::StageController*>(e.findBehaviour(row.controller));
  if (engine::GameObject* o = e.find("scorecamera")) s.launcher = o->getComponent<game::scorecamera>();
  return s;
}

void tap(testing_support::TestWorld& world, float x, float y, int wait = kFramesBetweenThrows) {
  testing_support::tap(world.engine(), x, y, wait);
}

bool throwAtLowest(Stage& s, int wait = kFramesBetweenThrows) {
  return testing_support::throwAtLowest(s.world->engine(), *s.controller, wait);
}

TEST(StagePlay, TheFirstBallAtTheMiddleClearsTheOneCubeOfStageOne) {
  Stage s = startStage("shot1");
  ASSERT_NE(s.controller, nullptr);
  ASSERT_NE(s.launcher, nullptr);
  const int balls = s.launcher->score;
  tap(*s.world, 360, 640);
  EXPECT_EQ(s.launcher->score, balls - 1);
  s.world->frames(60);
  EXPECT_EQ(s.controller->crear, 1);
  EXPECT_EQ(s.controller->clearhyouzi, 1);
  s.world->frames(60);
  EXPECT_TRUE(s.controller->gameclear->activeSelf()) << "the clear screen follows the clear";
  EXPECT_FALSE(s.controller->gameover->activeSelf());
}

TEST(StagePlay, BallsAtTheMiddleKnockCubesIntoTheFallZone) {
  for (const char* scene : {"shot10", "shot180"}) {
    Stage s = startStage(scene);
    ASSERT_NE(s.controller, nullptr) << scene;
    for (int i = 0; i < 3; ++i) tap(*s.world, 360, 640);
    s.world->frames(60);
    EXPECT_GT(s.controller->crear, 0) << scene;
  }
}

class AimingPlayer : public ::testing::TestWithParam<int> {};

TEST_P(AimingPlayer, ClearsTheStageWithItsBalls) {
  const StageEntry* row = stageEntry(GetParam());
  ASSERT_NE(row, nullptr);
  Stage s = startStage(row->scene);
  ASSERT_NE(s.controller, nullptr);
  ASSERT_NE(s.launcher, nullptr);
  const int cubes = static_cast<int>(s.controller->cubes.size());
  testing_support::playStage(s.world->engine(), *s.controller, *s.launcher);
  EXPECT_EQ(s.controller->crear, cubes) << row->scene << " (" << row->structure << ") with " << row->balls
                                        << " balls";
  EXPECT_EQ(s.controller->clearhyouzi, 1) << row->scene;
  EXPECT_EQ(s.controller->gameoverhyouzi, 0) << row->scene;
}

INSTANTIATE_TEST_SUITE_P(AllStages, AimingPlayer, ::testing::Range(0, 180), stageTestName);

// Not a check: prints, for each stage, the most balls the aiming player
// throws with unlimited balls when it waits 1.25, 1.5 or 1.75 s between
// them. The stage table's ball counts are at least two more; run it after a
// change to the structures, the props, the camera or the physics:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*PrintBallsTheAimingPlayerNeeds'
TEST(StagePlay, DISABLED_PrintBallsTheAimingPlayerNeeds) {
  for (const StageEntry& row : stageEntries()) {
    int most = 0;
    for (int wait : {75, 90, 105}) {
      Stage s = startStage(row.scene);
      ASSERT_NE(s.controller, nullptr);
      s.launcher->score = 1000;
      const int cubes = static_cast<int>(s.controller->cubes.size());
      int thrown = 0;
      for (int turns = 0; s.controller->crear < cubes && turns < 200; ++turns) thrown += throwAtLowest(s, wait);
      most = std::max(most, thrown);
    }
    std::printf("%s: %d cubes, %d balls, the aiming player throws %d\n", row.scene.c_str(), row.cubes, row.balls,
                most);
  }
}

}  // namespace
}  // namespace scenes_test
