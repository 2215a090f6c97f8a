// The same scene gives the same run bit for bit: in two fresh engines, and
// when the scene is loaded again in the same engine.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(PhysicsDeterminism, AWorldLeftStillGoesOnAsOneBulletSteppedThrough) {
  // Once everything sleeps the engine stops handing its whole world to
  // Bullet; the bare world steps Bullet all along. Taking a cube off the
  // table wakes the table, which Bullet never puts back to sleep, so the pile
  // then rests on an awake static object; then a mover pushes into it. Both
  // worlds must play all of it out bit for bit.
  TestWorld w;
  json scene = stage();
  scene["objects"].push_back(object(40, "pusher", {0, 1.0f, 7.0f}, json::array({box({2, 2, 1})})));
  w.loadJson("stage", scene);
  bodyOf(w.engine(), "ball").setVelocity({16, 1, 0});  // into the pile, not off the table
  bench_support::BarePhysicsWorld bare(w.engine());
  engine::PhysicsWorld& world = engine::physicsWorld(w.engine());
  auto frame = [&] {
    w.frames(1);
    bare.followMovers();
    bare.step();
  };
  auto still = [&](int frames) {
    const uint64_t before = world.stillStepCount();
    for (int i = 0; i < frames; ++i) {
      frame();
      ASSERT_EQ(bare.dynamicPoses(), poses(w.engine())) << "frame " << i;
    }
    ASSERT_EQ(world.awakeBodyCount(), 0u);
    EXPECT_GT(world.stillStepCount() - before, static_cast<uint64_t>(frames) / 3);
  };
  still(900);

  engine::GameObject& bottom = objectAt(w.engine(), "cube");  // the first column's bottom cube
  bottom.setActive(false);
  bare.removeBodyOf(bottom);
  still(900);

  engine::GameObject& pusher = objectAt(w.engine(), "pusher");
  size_t mostAwake = 0;
  for (int i = 0; i < 420; ++i) {
    if (i < 90) pusher.transform().setPosition({0, 1.0f, 7.0f - 0.06f * static_cast<float>(i + 1)});
    const uint64_t stillSteps = world.stillStepCount();
    frame();
    if (i < 90) {
      ASSERT_EQ(world.stillStepCount(), stillSteps) << "a moving body left the world to itself";
    }
    mostAwake = std::max(mostAwake, world.awakeBodyCount());
    ASSERT_EQ(bare.dynamicPoses(), poses(w.engine())) << "frame " << i << " after the push began";
  }
  EXPECT_GE(mostAwake, 10u);  // the push reached the pile
  EXPECT_EQ(bare.awakeBodyCount(), world.awakeBodyCount());
}

TEST(PhysicsDeterminism, BareWorldBuiltAtTheLoadFollowsWhatCodeDoesBitForBit) {
  // The stage benchmark builds its bare world at the load and has it follow
  // what the game's code does to the engine's world between steps: a ball
  // thrown in, a cube taken out, a velocity set, a platform carrying a body
  // under it. Each step of both must then be the same step.
  TestWorld w;
  json scene = stage();
  scene["objects"].push_back(object(49, "platform", {4, 0.15f, 4}, json::array({box({1.6f, 0.3f, 1.6f})})));
  scene["objects"].push_back(
      object(50, "rider", {0, 0.65f, 0}, json::array({rigidBody(), box({1, 1, 1})}), {{"parent", 49}}));
  w.loadJson("stage", scene);
  engine::Engine& e = w.engine();
  bench_support::BarePhysicsWorld bare(e);
  engine::PhysicsWorld& world = engine::physicsWorld(e);
  engine::GameObject& platform = objectAt(e, "platform");
  const engine::Vec3 start = platform.transform().position();
  bench_support::BarePhysicsWorld::Followed total;
  for (int i = 0; i < 360; ++i) {
    w.frames(1);
    bare.followMovers();
    bare.step();
    // What a behaviour does after the step.
    if (i < 120) platform.transform().setPosition(start + engine::Vec3{0, 0.005f * static_cast<float>(i + 1), 0});
    if (i == 20) {
      engine::GameObject* thrown = e.instantiate(objectAt(e, "ball"), {-8, 1.5f, -1.2f}, {});
      thrown->getComponent<engine::RigidBody>()->setVelocity({30, 2, 0});
    }
    if (i == 150) e.destroy(&objectAt(e, "cube"));
    if (i == 200) bodyOf(e, "ball").setVelocity({0, 6, 0});
    const bench_support::BarePhysicsWorld::Followed f = bare.follow(e);
    total.added += f.added;
    total.removed += f.removed;
    total.corrected += f.corrected;
    // Bullet's own poses and velocities, compared bit for bit: the rider's
    // transform, under its platform, reads back a rounded pose.
    ASSERT_EQ(f.corrected, i == 200 ? 1u : 0u) << "frame " << i;
    ASSERT_FALSE(f.reordered) << "frame " << i;
    // (A body added here is built by the engine's world at its next step.)
    if (f.added == 0) {
      ASSERT_EQ(bare.awakeBodyCount(), world.awakeBodyCount()) << "frame " << i;
    }
  }
  EXPECT_EQ(total.added, 1u);
  EXPECT_EQ(total.removed, 1u);
  EXPECT_GT(objectAt(e, "platform/rider").transform().position().y, 1.2f);  // carried up
}

}  // namespace
