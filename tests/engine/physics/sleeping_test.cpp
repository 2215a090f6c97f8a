// Bodies at rest fall asleep and read exactly zero velocity; slow motion does
// not freeze; a sleeping body wakes when pushed or when its support moves.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

constexpr int kFps = 60;

// The cube has edge 1 and the table top is at y = 0, so a height of 0.5 places it in contact and
// anything greater drops it.
json cubeOnTable(float height, json body = json::object()) {
  return {{"objects", {table(), object(2, "cube", {0, height, 0}, json::array({rigidBody(body), box({1, 1, 1})}))}}};
}

// Looser than being asleep: small leftover speeds still count as rest, which lets a test time the
// interval between coming to rest and falling asleep.
bool atRest(const engine::RigidBody& rb) { return rb.velocity().length() < 0.05f && rb.angularVelocity().length() < 0.05f; }

TEST(Sleeping, DroppedCubeSleepsWithinThreeSecondsOfRestAndReadsExactlyZero) {
  TestWorld w;
  w.loadJson("drop", cubeOnTable(2.0f));
  engine::RigidBody& cube = bodyOf(w.engine(), "cube");
  // Five frames of free fall give about -9.81 * 5 / 60 = -0.82 units/s, clear of the -0.5 limit.
  w.frames(5);
  ASSERT_LT(cube.velocity().y, -0.5f) << "the cube should be falling";
  // Speed alone is not enough, since a cube is also slow for a moment at the top of a bounce; the
  // height limit ties rest to the table, where the centre lies near 0.5. A result equal to the
  // frame limit means the condition was not met in time.
  int toRest = w.runUntil([&] { return cube.transform().position().y < 0.6f && atRest(cube); }, 5 * kFps);
  ASSERT_LT(toRest, 5 * kFps) << "the cube never came to rest";
  int toSleep = w.runUntil([&] { return cube.isSleeping(); }, 3 * kFps);
  EXPECT_LT(toSleep, 3 * kFps) << "the cube did not fall asleep within 3 s of rest";
  // Compared exactly, without a tolerance: a sleeping body must not report a small leftover
  // velocity.
  EXPECT_EQ(cube.velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(cube.angularVelocity(), Vec3(0, 0, 0));
  // Asleep it stays exactly where it is, resting on the table top.
  Vec3 slept = cube.transform().position();
  engine::Quat sleptRot = cube.transform().rotation();
  w.frames(60);
  EXPECT_TRUE(cube.isSleeping());
  EXPECT_EQ(cube.transform().position(), slept);
  EXPECT_EQ(cube.transform().rotation(), sleptRot);
  EXPECT_NEAR(slept.y, 0.5f, 0.02f);
}

TEST(Sleeping, SlowlySlidingCubeKeepsMoving) {
  // Bullet's default thresholds would put this cube to sleep after 2 s of sliding at 0.5 units/s.
  TestWorld w;
  w.loadJson("slide", cubeOnTable(0.5f, {{"friction", 0.0}}));
  engine::RigidBody& cube = bodyOf(w.engine(), "cube");
  // Gives the cube a few frames to settle into contact before it is pushed.
  w.frames(10);
  cube.setVelocity({0.5f, 0, 0});
  w.frames(4 * kFps);
  EXPECT_FALSE(cube.isSleeping());
  EXPECT_NEAR(cube.velocity().x, 0.5f, 0.01f);
  // With no friction to slow it, 0.5 units/s for 4 s covers 2 units; a cube that fell asleep
  // halfway would stop short.
  EXPECT_NEAR(cube.transform().position().x, 2.0f, 0.05f);
}

struct RollCase {
  const char* name;
  json body;
  bool comesToRest;
};

class RollingBall : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingBall, ComesToRestOnlyWithRollingAndSpinningFriction) {
  const RollCase& c = GetParam();
  TestWorld w;
  w.loadJson("roll", {{"objects", {table(), object(2, "ball", {-8, 0.25f, 0},
                                                   json::array({rigidBody(c.body), sphere(0.25f)}))}}});
  engine::RigidBody& ball = bodyOf(w.engine(), "ball");
  ball.setVelocity({2, 0, 0});
  // Rolling friction brakes the roll and spinning friction the turn about the contact normal.
  // Starting both motions makes the test depend on both values, because either one left running
  // can keep the ball awake.
  ball.setAngularVelocity({0, 3, 0});  // spinning about the vertical too
  int frames = w.runUntil([&] { return ball.isSleeping(); }, 12 * kFps);
  if (c.comesToRest) {
    EXPECT_LT(frames, 12 * kFps);
    EXPECT_EQ(ball.velocity(), Vec3(0, 0, 0));
    EXPECT_LT(ball.transform().position().x, 10.0f) << "it should stop on the table";
  } else {
    // The full frame count means the ball was not seen asleep within the 12 seconds.
    EXPECT_EQ(frames, 12 * kFps);
    EXPECT_GT(ball.velocity().length() + ball.angularVelocity().length(), 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, RollingBall,
    ::testing::Values(RollCase{"sphere_defaults", json::object(), true},
                      RollCase{"explicit_values", {{"rollingFriction", 0.05}, {"spinningFriction", 0.05}}, true},
                      RollCase{"none", {{"rollingFriction", 0.0}, {"spinningFriction", 0.0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sleeping, VelocitySetOnSleepingBodyMovesIt) {
  TestWorld w;
  w.loadJson("wake", cubeOnTable(0.5f));
  engine::RigidBody& cube = bodyOf(w.engine(), "cube");
  ASSERT_LT(w.runUntil([&] { return cube.isSleeping(); }, 5 * kFps), 5 * kFps);
  cube.setVelocity({0, 4, 0});
  // No frame has run since setVelocity, so the call itself must wake the body and the new velocity
  // must be readable at once.
  EXPECT_FALSE(cube.isSleeping());
  EXPECT_EQ(cube.velocity(), Vec3(0, 4, 0));
  float y = cube.transform().position().y;
  w.frames(1);
  // One step at 4 units/s rises about 0.067 units, less roughly 0.003 for gravity, which leaves a
  // margin above 0.05.
  EXPECT_GT(cube.transform().position().y, y + 0.05f);
}

struct PlatformCase {
  const char* name;
  json platformComponents;
};

class MovedPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(MovedPlatform, TeleportWakesWhatRestsOnIt) {
  TestWorld w;
  w.loadJson("platform",
             {{"objects", {object(1, "platform", {0, -0.5f, 0}, GetParam().platformComponents),
                           object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}))}}});
  engine::RigidBody& cube = bodyOf(w.engine(), "cube");
  ASSERT_LT(w.runUntil([&] { return cube.isSleeping(); }, 5 * kFps), 5 * kFps);
  // Sideways, out from under the cube: only a wake-up makes the cube notice.
  objectAt(w.engine(), "platform").transform().setPosition({10, -0.5f, 0});
  // Half a second of free fall is about 1.2 units, enough to take the centre from 0.5 to below the
  // former table height of 0.
  w.frames(30);
  EXPECT_FALSE(cube.isSleeping());
  EXPECT_LT(cube.transform().position().y, 0.0f) << "the cube should fall once its support is gone";
}

// A collider without a RigidBody is static, while the second case has a kinematic body; both must
// wake the cube when they are moved by their transform.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MovedPlatform,
    ::testing::Values(PlatformCase{"static", json::array({box({4, 1, 4})})},
                      PlatformCase{"kinematic", json::array({rigidBody({{"kinematic", true}}), box({4, 1, 4})})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
