// The rider: a child of the "movecube" platform it stays on, carried with it
// by a step platform and by a velocity platform; any contact end detaches it,
// and a step's ends come before its stays, so a ball leaving a rider that
// stays on its platform leaves it parented.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/play/movedoncube.h"
#include "props_support.h"
#include "tests_support/TestWorld.h"

using namespace props_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Passed as the extra fields of object(). The tag is what a stay is judged by: the first test
// gives its "floor" no tag, and a stay on it leaves the rider without a parent.
const json kTagged = {{"tag", "movecube"}};

// Has a rigid body, so physics moves it and real contacts drive its hooks. The first test builds
// its own rider without a body, because it calls the hooks by hand.
json riderObject(int id, Vec3 at) { return object(id, "rider", at, {rigidBody(), box()}, {behaviour("movedoncube")}); }

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Fills in the other object and its collider and leaves the rest of the collision at its defaults,
// so it suits hooks that read no contact points or velocities.
engine::Collision touching(engine::GameObject& other) {
  engine::Collision c;
  c.other = &other;
  c.otherCollider = other.getComponent<engine::Collider>();
  return c;
}

TEST(Rider, AStayOnAMovecubeMakesItAChildAndAnyEndDetachesItKeepingItsWorldPose) {
  TestWorld w;
  // The platform is offset and turned by 30 degrees, so the rider's local position as its child
  // differs from its world position. A hook that merely set the parent and kept the local values
  // would move the rider away from (1, 2, 3), and the position check below would fail.
  w.loadJson("hooks", scene({object(1, "platform", {2, 0, 0}, {box()}, {}, {{"tag", "movecube"}, {"scale", {1, 1, 1}},
                                                                             {"rotation", {0, 30, 0}}}),
                             object(2, "floor", {0, -5, 0}, {box()}),
                             object(3, "rider", {1, 2, 3}, {box()}, {behaviour("movedoncube")},
                                    {{"scale", {0.5, 2, 1}}})}));
  auto& rider = at(w.engine(), "rider");
  auto& platform = at(w.engine(), "platform");
  auto& floor = at(w.engine(), "floor");
  auto& hooks = *rider.getComponent<game::movedoncube>();
  // No frame runs in this test, so each check sees the effect of the single hook call before it.
  hooks.onContactStay(touching(floor));
  EXPECT_EQ(rider.parent(), nullptr) << "a stay on an untagged body changes nothing";
  hooks.onContactStay(touching(platform));
  EXPECT_EQ(rider.parent(), &platform);
  EXPECT_EQ(rider.path(), "platform/rider");
  auto near = [](Vec3 a, Vec3 b) { return (a - b).length() < 1e-5f; };
  EXPECT_TRUE(near(rider.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(near(rider.transform().lossyScale(), {0.5f, 2, 1}));
  hooks.onContactEnd(touching(floor));  // an end with any body
  EXPECT_EQ(rider.parent(), nullptr);
  EXPECT_TRUE(near(rider.transform().position(), {1, 2, 3}));
  // Without a parent, local and world scale are the same, so this shows that the scale survived
  // both the attaching and the detaching.
  EXPECT_TRUE(near(rider.transform().localScale(), {0.5f, 2, 1}));
}

// One way of moving a platform: its physics components, the behaviour that drives it, and the axis
// it moves along, numbered as component() expects (0 for x, 1 for y, 2 for z).
struct Platform {
  const char* what;
  json components;
  json mover;
  int axis;
};

class CarriedBy : public ::testing::TestWithParam<Platform> {};

// Waits until the rider is a child, notes both starting points, runs until the platform has gone
// four units and then compares the two distances.
TEST_P(CarriedBy, APlatformMovingFourUnitsCarriesItsRiderFourUnitsAsItsChild) {
  const Platform& p = GetParam();
  TestWorld w;
  // The platform comes first in the scene, as stage scenes have it.
  w.loadJson("ride", scene({object(1, "platform", {0, -0.25f, 0}, p.components, {p.mover}, kTagged),
                            riderObject(2, {0, 0.5f, 0})}));
  auto& rider = at(w.engine(), "rider");
  auto& platform = at(w.engine(), "platform");
  auto coord = [&](engine::GameObject& o) { return component(o.transform().position(), p.axis); };
  ASSERT_LT(w.runUntil([&] { return rider.parent() == &platform; }, 10), 10) << "never became a child";
  // Measured after the attachment, so whatever the platform moved before the rider became its
  // child does not count against the rider.
  const float platformStart = coord(platform), riderStart = coord(rider);
  const Vec3 riderFrom = rider.transform().position();
  // Ends on distance rather than on a frame count because the two movers need not be equally fast.
  // The frame limit inside turns a platform that stalls into a failure instead of an endless loop.
  while (coord(platform) - platformStart < 4.0f) {
    w.frames(1);
    ASSERT_EQ(rider.parent(), &platform) << "detached after " << coord(platform) - platformStart;
    ASSERT_LT(w->frameCount(), 200u);
  }
  // Compared with the platform's real travel, which may overshoot four units in its last frame: if
  // it ends 4.1 units on, the rider must be between 4.05 and 4.15.
  EXPECT_NEAR(coord(rider) - riderStart, coord(platform) - platformStart, 0.05f);
  // Only along the platform's axis.
  for (int a = 0; a < 3; ++a) {
    if (a != p.axis) {
      EXPECT_NEAR(component(rider.transform().position(), a), component(riderFrom, a), 0.05f) << a;
    }
  }
}

// The limits given to the movers, 100 along x and 10 along y, lie well beyond the four units
// measured, so neither platform reaches its limit during the test.
INSTANTIATE_TEST_SUITE_P(
    Platforms, CarriedBy,
    ::testing::Values(
        // A static collider stepped along x: the rider follows its parent.
        Platform{"step", json::array({box({3, 0.5f, 3})}), behaviour("cubemovenot2", {{"xmax", 100}}), 0},
        // A heavy body without gravity driven upwards: it lifts the rider.
        Platform{"velocity",
                 json::array({floatingBody({{"mass", 50},
                                            {"freezePosition", {true, false, true}},
                                            {"freezeRotation", {true, true, true}}}),
                              box({3, 0.5f, 3})}),
                 behaviour("cubemovezyouge", {{"topy", 10}, {"bottomy", -10}}), 1}),
    [](const auto& info) { return std::string(info.param.what); });

/// The rider on a still platform, and a ball above it; `fields` go on the ball's body.
void loadRiderAndBall(TestWorld& w, Vec3 ballAt, json ballBody) {
  // The platform is half a unit thick and centred at -0.25, so its top is at height 0 and the
  // rider starts in contact with it.
  w.loadJson("ball", scene({object(1, "platform", {0, -0.25f, 0}, {box({10, 0.5f, 10})}, {}, kTagged),
                            riderObject(2, {0, 0.5f, 0}),
                            object(3, "ball", ballAt, {std::move(ballBody), sphere(0.3f)})}));
}

TEST(Rider, ABallBouncingOffARiderThatStaysOnItsPlatformLeavesItParented) {
  TestWorld w;
  loadRiderAndBall(w, {0.2f, 3, 0}, rigidBody({{"restitution", 1}, {"mass", 0.2}}));
  auto& rider = at(w.engine(), "rider");
  auto& platform = at(w.engine(), "platform");
  auto& ball = *at(w.engine(), "ball").getComponent<engine::RigidBody>();
  // Gives the rider time for its first stay while the ball is still falling from height 3, so the
  // loop below starts with an attached rider.
  w.frames(5);
  ASSERT_EQ(rider.parent(), &platform);
  int bounces = 0;
  float previous = ball.velocity().y;
  for (int frame = 0; frame < 240; ++frame) {
    w.frames(1);
    // Checked in each frame, since a detachment undone by the next stay would not show in a single
    // check at the end.
    ASSERT_EQ(rider.parent(), &platform) << "frame " << frame;
    // A bounce is a change from falling to rising between two frames. Going from -5 to 4 counts
    // once; the rising frames after it do not, and neither does the turn at the top of the flight.
    if (previous < 0 && ball.velocity().y > 0) ++bounces;
    previous = ball.velocity().y;
  }
  EXPECT_GE(bounces, 2) << "the ball should have bounced off the rider";
}

TEST(Rider, AKnockThatTakesItOffItsPlatformDetachesItUntilItsNextStayOnOne) {
  // Knocked off a small platform, the rider falls onto a wide one below.
  TestWorld w;
  // The tops of the platforms are at 0 and -4, so the rider rests at height 0.5 on the small one
  // and at about -3.5 on the wide one. The ball has no gravity and waits at the rider's height,
  // two units to its side.
  w.loadJson("knock", scene({object(1, "small", {0, -0.25f, 0}, {box({1.5f, 0.5f, 1.5f})}, {}, kTagged),
                             object(2, "wide", {0, -4.25f, 0}, {box({20, 0.5f, 20})}, {}, kTagged),
                             riderObject(3, {0, 0.5f, 0}),
                             object(4, "ball", {-2, 0.5f, 0}, {floatingBody({{"mass", 3}}), sphere(0.3f)})}));
  auto& rider = at(w.engine(), "rider");
  w.frames(5);
  ASSERT_EQ(rider.parent(), &at(w.engine(), "small"));
  // The ball is set moving after the attachment has been checked, so the knock meets a rider that
  // is already a child.
  at(w.engine(), "ball").getComponent<engine::RigidBody>()->setVelocity({5, 0, 0});
  int inTheAir = 0;
  for (int frame = 0; frame < 180 && rider.parent() != &at(w.engine(), "wide"); ++frame) {
    w.frames(1);
    const float y = rider.transform().position().y;
    // The band leaves 0.2 units to each resting height, 0.5 above and -3.5 below, so frames in
    // which the rider may still touch a platform are not judged.
    if (y < 0.3f && y > -3.3f) {
      ++inTheAir;
      ASSERT_EQ(rider.parent(), nullptr) << "frame " << frame << " at height " << y;
    }
  }
  // Without this count the test would pass even if the rider had never been seen in the air,
  // because the check inside the band would not have run.
  EXPECT_GT(inTheAir, 5) << "the knock should take the rider off the small platform";
  EXPECT_EQ(rider.parent(), &at(w.engine(), "wide")) << "landing on the wide platform makes it a child there";
  EXPECT_EQ(rider.path(), "wide/rider");
}

}  // namespace
