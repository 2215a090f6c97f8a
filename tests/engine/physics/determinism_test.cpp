// The same scene gives the same run bit for bit: in two fresh engines, and
// when the scene is loaded again in the same engine.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "bench/support/BarePhysics.h"
#include "engine/physics/PhysicsSystem.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using testing_support::TestWorld;

namespace {

json stage() {
  json objects = json::array({table(), fallZone(2)});
  int id = 3;
  for (int layer = 0; layer < 4; ++layer)
    for (int col = 0; col < 5; ++col)
      objects.push_back(object(id++, "cube", {0, 0.5f + static_cast<float>(layer), -2.0f + static_cast<float>(col)},
                               json::array({rigidBody(), box({1, 1, 1})})));
  objects.push_back(object(id, "ball", {-8, 1.5f, 0.3f},
                           json::array({rigidBody({{"mass", 3}, {"continuous", true}}), sphere(0.5f)})));
  return {{"objects", objects}};
}

/// Throws the ball and runs four seconds; the poses of every body, as bits.
std::vector<uint32_t> play(TestWorld& w) {
  bodyOf(w.engine(), "ball").setVelocity({40, 2, 0});
  w.frames(240);
  std::vector<uint32_t> bits;
  for (float f : poses(w.engine())) bits.push_back(std::bit_cast<uint32_t>(f));
  return bits;
}

TEST(PhysicsDeterminism, TwoFreshEnginesGiveBitIdenticalPoses) {
  std::vector<uint32_t> first, second;
  {
    TestWorld w;
    w.loadJson("stage", stage());
    first = play(w);
  }
  {
    TestWorld w;
    w.loadJson("stage", stage());
    second = play(w);
  }
  ASSERT_EQ(first.size(), 21u * 7u);
  EXPECT_EQ(first, second);
}

TEST(PhysicsDeterminism, ReloadedSceneReplaysTheFirstLoad) {
  TestWorld w;
  w.loadJson("stage", stage());
  size_t objects = engine::physicsWorld(w.engine()).collisionObjectCount();
  std::vector<uint32_t> first = play(w);
  w->loadSceneNow("stage");
  // Only the new scene's bodies are in the world.
  EXPECT_EQ(engine::physicsWorld(w.engine()).collisionObjectCount(), objects);
  std::vector<uint32_t> again = play(w);
  EXPECT_EQ(first, again);
}

TEST(PhysicsDeterminism, BareWorldOfTheBenchmarkReplaysTheEngineExactly) {
  // The benchmark compares the engine with a bare Bullet world of the same
  // bodies; that is only fair if both compute the same thing.
  TestWorld w;
  w.loadJson("stage", stage());
  bodyOf(w.engine(), "ball").setVelocity({40, 2, 0});
  bench_support::BarePhysicsWorld bare(w.engine());
  EXPECT_EQ(bare.collisionObjectCount(), engine::physicsWorld(w.engine()).collisionObjectCount());
  for (int i = 0; i < 240; ++i) {
    w.frames(1);
    bare.step();
  }
  EXPECT_EQ(bare.dynamicPoses(), poses(w.engine()));
  EXPECT_EQ(bare.awakeBodyCount(), engine::physicsWorld(w.engine()).awakeBodyCount());
}

TEST(PhysicsDeterminism, BareWorldOfARestingStageStartsWithItsRestingContacts) {
  // Bullet finds contacts only where a body is awake, so a bare world of
  // bodies put to sleep would hold none, and a mover would not wake the pile
  // through them. Each cube presses on the table or the cube below it.
  TestWorld w;
  w.loadJson("stage", stage());
  w.frames(600);
  for (const char* path : {"cube", "ball"}) ASSERT_TRUE(bodyOf(w.engine(), path).isSleeping()) << path;
  const size_t pressing = 20;
  ASSERT_GE(engine::physicsWorld(w.engine()).touchingPairCount(), pressing);
  bench_support::BarePhysicsWorld bare(w.engine());
  EXPECT_GE(bare.touchingPairCount(), pressing);
  EXPECT_LE(bare.touchingPairCount(), engine::physicsWorld(w.engine()).touchingPairCount());
  EXPECT_EQ(engine::physicsWorld(w.engine()).awakeBodyCount(), 0u);
  EXPECT_EQ(bare.awakeBodyCount(), 0u);
}

}  // namespace
