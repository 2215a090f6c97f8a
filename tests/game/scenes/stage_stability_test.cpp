// Left alone, every stage's structure stands: for 3 s of simulated play with
// no input no cube moves off its place, none falls off the table and none is
// counted by the fall zone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/play/StageController.h"

namespace scenes_test {
namespace {

constexpr int kFrames = 180;          // 3 s at 60 frames per second
constexpr float kSettleLimit = 0.05f; // how far a block may settle into its neighbours

float distance(engine::Vec3 a, engine::Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class StageStands : public ::testing::TestWithParam<int> {};

TEST_P(StageStands, ForThreeSecondsWithoutInput) {
  ASSERT_NE(stageEntry(GetParam()), nullptr) << "no stage table row " << GetParam() + 1;
  const StageEntry& s = *stageEntry(GetParam());
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(1);
  e.loadSceneNow(s.scene);
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s.controller));
  ASSERT_NE(ctl, nullptr);
  std::vector<engine::Vec3> start;
  for (const auto& cube : ctl->cubes) start.push_back(engine::need(cube.fall.get()).transform().position());

  world->frames(kFrames);

  ASSERT_GT(engine::physicsWorld(e).stepCount(), 0u) << "physics did not run";
  EXPECT_EQ(ctl->crear, 0) << s.scene << ": a cube reached the fall zone on its own";
  for (size_t k = 0; k < start.size(); ++k) {
    engine::GameObject* cube = ctl->cubes[k].fall.get();
    ASSERT_NE(cube, nullptr) << s.scene << ": fall" << k + 1 << " is gone";
    float moved = distance(cube->transform().position(), start[k]);
    EXPECT_LT(moved, kSettleLimit) << s.scene << " (" << s.structure << "): fall" << k + 1 << " moved " << moved;
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageStands, ::testing::Range(0, 180), stageTestName);

}  // namespace
}  // namespace scenes_test
