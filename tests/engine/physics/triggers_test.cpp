// Trigger entries: one per body entering, whatever the number of its colliders
// and of bodies entering together, in creation order, to both objects.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override { trace().clear(); }
};

TEST_F(Triggers, FallZoneReportsEachBodyOnceEvenWhenTheyTouchInOneStep) {
  TestWorld w;
  w.loadFixture("fall", "physics/fall_zone.json");
  // Rebuilt after a step, the first-created body comes last in Bullet's own
  // lists: the reports must still come in creation order.
  w.frames(1);
  auto* dumbbellBox = objectAt(w.engine(), "dumbbell").getComponent<engine::BoxCollider>();
  dumbbellBox->setSize(dumbbellBox->size());
  // The three bodies fall from the same height: all reach the zone in one step,
  // the two-collider body with both of its colliders.
  int frames = w.runUntil([] { return !traceOf("zone.").empty(); }, 120);
  ASSERT_LT(frames, 120) << "nothing reached the fall zone";
  EXPECT_EQ(traceOf("zone."), (Strings{"zone.enter(dumbbell)", "zone.enter(left)", "zone.enter(right)"}));
  // They fall on through the zone and out of it; nothing is reported again.
  w.frames(120);
  EXPECT_EQ(traceOf("zone."), (Strings{"zone.enter(dumbbell)", "zone.enter(left)", "zone.enter(right)"}));
  // The entering body's own behaviours hear of it too, with the zone's collider.
  EXPECT_EQ(traceOf("left.enter"), (Strings{"left.enter(zone)"}));
  EXPECT_EQ(w->findPath("zone")->getComponent<PhysicsProbe>()->lastTriggerCollider, "BoxCollider");
}

TEST_F(Triggers, BodyDestroyedByTheZoneGetsNoHookOfItsOwn) {
  TestWorld w;
  json zone = fallZone(1, false);
  zone["behaviours"] = json::array({probe("zone"), {{"class", "TriggerDestroyer"}}});
  w.loadJson("destroy", {{"objects", {zone, object(2, "ball", {0, -2, 0}, json::array({rigidBody(), sphere(0.5f)}),
                                                   {{"behaviours", json::array({probe("ball")})}})}}});
  w.frames(60);
  EXPECT_EQ(w->findPath("ball"), nullptr);
  EXPECT_EQ(traceOf("zone."), (Strings{"zone.enter(ball)"}));
  EXPECT_TRUE(traceOf("ball.").empty());
}

TEST_F(Triggers, TriggerOnAMovingBodyFollowsIt) {
  // A falling ball carries a wide trigger; it reaches a cube on the table before the ball's solid does.
  TestWorld w;
  w.loadJson("moving", {{"objects",
                         {table(), object(2, "cube", {3, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})})),
                          object(3, "ball", {0, 6, 0}, json::array({rigidBody(), sphere(0.5f), sphere(3.5f, true)}),
                                 {{"behaviours", json::array({probe("ball")})}})}}});
  w.frames(20);
  EXPECT_TRUE(traceOf("ball.enter").empty()) << "the trigger is still above the cube";
  w.frames(100);
  // The table is within reach a step before the cube is.
  EXPECT_EQ(traceOf("ball.enter"), (Strings{"ball.enter(table)", "ball.enter(cube)"}));
}

TEST_F(Triggers, InsideTheBoundingBoxButOutsideTheShapeIsNotAnEntry) {
  // The cube rests in a corner of the spherical trigger's bounding box, clear of the sphere.
  TestWorld w;
  w.loadJson("corner", {{"objects", {table(), object(2, "bubble", {0, 0, 0}, json::array({sphere(2.0f, true)}),
                                                      {{"behaviours", json::array({probe("bubble")})}}),
                                     object(3, "cube", {1.7f, 0.5f, 1.7f}, json::array({rigidBody(), box({0.5f, 0.5f, 0.5f})}))}}});
  w.frames(30);
  EXPECT_TRUE(traceOf("bubble.").empty());
  // Moved into the sphere, it enters.
  objectAt(w.engine(), "cube").transform().setPosition({0.8f, 0.25f, 0.8f});
  w.frames(2);
  EXPECT_EQ(traceOf("bubble."), (Strings{"bubble.enter(cube)"}));
}

}  // namespace
