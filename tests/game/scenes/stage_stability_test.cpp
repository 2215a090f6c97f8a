// Left alone, every stage's structure stands: for 3 s of simulated play with
// no input no cube moves off its place (a rider stays where it stands on its
// moving platform), none falls off the table and none is counted by the fall
// zone, and no hit sound plays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeneratedScenes.h"
#include "engine/audio/AudioSystem.h"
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
  // Where each cube stands: riders relative to their platform, the rest in the world.
  auto riderOf = [](const engine::GameObject& cube) { return behaviourOf(cube, "movedoncube") != nullptr; };
  auto place = [&](const engine::GameObject& cube) {
    return riderOf(cube) && cube.parent() ? cube.transform().localPosition() : cube.transform().position();
  };
  std::vector<engine::Vec3> start;
  std::vector<engine::GameObject*> platforms;
  for (const auto& cube : ctl->cubes) {
    engine::GameObject& o = engine::need(cube.fall.get());
    start.push_back(place(o));
    platforms.push_back(o.parent());
    if (riderOf(o)) {
      ASSERT_NE(o.parent(), nullptr) << s.scene << ": " << o.name() << " does not stand on a platform";
      EXPECT_EQ(o.parent()->tag(), "movecube") << s.scene;
    }
  }
  const size_t soundsBefore = engine::audioSystem(e).started().size();

  world->frames(kFrames);

  ASSERT_GT(engine::physicsWorld(e).stepCount(), 0u) << "physics did not run";
  EXPECT_EQ(ctl->crear, 0) << s.scene << ": a cube reached the fall zone on its own";
  for (size_t k = 0; k < start.size(); ++k) {
    engine::GameObject* cube = ctl->cubes[k].fall.get();
    ASSERT_NE(cube, nullptr) << s.scene << ": fall" << k + 1 << " is gone";
    EXPECT_EQ(cube->parent(), platforms[k]) << s.scene << ": fall" << k + 1 << " left its platform";
    float moved = distance(place(*cube), start[k]);
    EXPECT_LT(moved, kSettleLimit) << s.scene << " (" << s.structure << "): fall" << k + 1 << " moved " << moved;
  }
  const auto& sounds = engine::audioSystem(e).started();
  for (size_t i = soundsBefore; i < sounds.size(); ++i) {
    EXPECT_NE(sounds[i].clip, "Sounds/se_hit") << s.scene << ": " << sounds[i].path << " knocked in frame "
                                               << sounds[i].frame;
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageStands, ::testing::Range(0, 180), stageTestName);

}  // namespace
}  // namespace scenes_test
