// Which objects are in the physics world and how code moves them: templates,
// instances, activation, scene loads, parenting, run-time shape changes,
// forces, and the guard against non-finite values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// The length of the one step that w.frames(1) is expected to run; the expected distances below are
// a velocity times this.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// With a radius of 0.5 the ball rests on the table at y = 0.5. `body` goes into the RigidBody
// component, `extra` onto the object itself.
json ball(int id, const std::string& name, Vec3 at, json body = json::object(), json extra = json::object()) {
  return object(id, name, at, json::array({rigidBody(std::move(body)), sphere(0.5f)}), std::move(extra));
}

// The target is written as the id of another object in the scene, which the load turns into a
// handle.
json holderOf(int id) { return {{"class", "Holder"}, {"fields", {{"target", {{"ref", id}}}}}}; }

TEST(BodiesInWorld, TemplateStaysOutAndAnInstanceUsesItsVelocityInTheNextStep) {
  TestWorld w;
  w.loadJson("tpl", {{"objects", {object(1, "table", {0, -0.5f, 0}, json::array({box({20, 1, 20})}),
                                         {{"behaviours", json::array({holderOf(2)})}}),
                                  ball(2, "ballTemplate", {0, 5, 0}, {{"useGravity", false}}, {{"template", true}})}}});
  // The handle leads to the template itself, so the test can check that it is neither simulated
  // nor changed by making a copy.
  engine::GameObject& original = *w->findPath("table")->getComponent<Holder>()->target;
  w.frames(3);
  EXPECT_FALSE(engine::physicsWorld(w.engine()).contains(original));
  EXPECT_EQ(engine::physicsWorld(w.engine()).collisionObjectCount(), 1u) << "only the table";

  engine::GameObject* copy = w->instantiate(original, {0, 2, 0}, engine::Quat::identity());
  // Set before the copy has been through a step, so the velocity has to be kept until its body is
  // in the world.
  copy->getComponent<engine::RigidBody>()->setVelocity({12, 0, 0});
  w.frames(1);
  EXPECT_TRUE(engine::physicsWorld(w.engine()).contains(*copy));
  // 12 units/s for 1/60 s is 0.2 units: the first step must already use the velocity, not merely
  // add the body.
  EXPECT_NEAR(copy->transform().position().x, 12 * kStep, 1e-5f);
  EXPECT_EQ(original.transform().position(), Vec3(0, 5, 0));
}

TEST(BodiesInWorld, InactiveObjectLeavesTheWorldAndComesBackWithItsVelocity) {
  TestWorld w;
  w.loadJson("fall", {{"objects", {ball(1, "ball", {0, 10, 0}, {{"useGravity", false}})}}});
  engine::GameObject& o = objectAt(w.engine(), "ball");
  engine::RigidBody& rb = bodyOf(w.engine(), "ball");
  rb.setVelocity({0, -3, 0});
  w.frames(10);
  o.setActive(false);
  // Checked with no frame in between: deactivation takes the body out at once, while the return
  // below is checked after a step.
  EXPECT_FALSE(engine::physicsWorld(w.engine()).contains(o));
  Vec3 parked = o.transform().position();
  w.frames(10);
  EXPECT_EQ(o.transform().position(), parked);
  o.setActive(true);
  w.frames(1);
  EXPECT_TRUE(engine::physicsWorld(w.engine()).contains(o));
  EXPECT_NEAR(rb.velocity().y, -3.0f, 1e-5f);
  // One step at -3 units/s is 0.05 units down from the parked position. The ten frames spent
  // inactive are not made up for, which would add another 0.5.
  EXPECT_NEAR(o.transform().position().y, parked.y - 3 * kStep, 1e-5f);
}

TEST(BodiesInWorld, LoadRebuildsTheWorldAndKeepsPersistentBodies) {
  TestWorld w;
  // Registered before the first load so that loadSceneNow() can find it by name later.
  w.addScene("next", {{"objects", {table()}}});
  w.loadJson("first", {{"objects", {table(), ball(2, "keeper", {0, 30, 0}), ball(3, "local", {3, 30, 0})}}});
  engine::GameObject& keeper = objectAt(w.engine(), "keeper");
  w->dontDestroyOnLoad(keeper);
  w.frames(30);
  float v = bodyOf(w.engine(), "keeper").velocity().y;
  // Thirty steps of gravity give about -4.9 units/s, a speed clearly different from that of a body
  // starting afresh.
  ASSERT_LT(v, -4.0f);
  w->loadSceneNow("next");
  // The step count starts again from zero, though the keeper's body goes on with its speed.
  EXPECT_EQ(engine::physicsWorld(w.engine()).stepCount(), 0u);
  EXPECT_EQ(engine::physicsWorld(w.engine()).collisionObjectCount(), 2u) << "the new table and the persistent ball";
  EXPECT_TRUE(engine::physicsWorld(w.engine()).contains(keeper));
  w.frames(1);
  // Exactly one more step of gravity, about 0.16 units/s, on top of the speed before the load. A
  // velocity lost in the rebuild would leave only the 0.16.
  EXPECT_NEAR(bodyOf(w.engine(), "keeper").velocity().y, v - 9.81f * kStep, 1e-4f);
}

// The rig is both offset and turned by 90 degrees, so mixing up local and world values would show
// as a jump in position or a velocity along another axis.
TEST(BodiesInWorld, ParentingKeepsTheBodyWhereItIsAndMovingTheParentCarriesIt) {
  TestWorld w;
  w.loadJson("parent", {{"objects", {object(1, "rig", {5, 1, 0}, json::array(), {{"rotation", {0, 90, 0}}}),
                                     ball(2, "ball", {0, 3, 0}, {{"useGravity", false}})}}});
  engine::GameObject& ballObject = objectAt(w.engine(), "ball");
  engine::RigidBody& rb = bodyOf(w.engine(), "ball");
  rb.setVelocity({1, 0, 0});
  w.frames(6);
  ballObject.setParent(w->findPath("rig"));
  Vec3 before = ballObject.transform().position();
  w.frames(6);
  Vec3 after = ballObject.transform().position();
  // Six steps at 1 unit/s are 0.1 units along world x, despite the turned parent.
  EXPECT_NEAR(after.x, before.x + 6 * kStep, 1e-4f) << "the body carries on from where it was";
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
  // Moving the parent moves the child's world pose: the body is teleported with it.
  w->findPath("rig")->transform().setPosition({5, 11, 0});
  w.frames(1);
  // The rig goes from y = 1 to y = 11, so the ball must rise by the same 10 units.
  EXPECT_NEAR(ballObject.transform().position().y, after.y + 10, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
}

TEST(BodiesInWorld, RunTimeShapeChangesTakeEffectInTheNextStep) {
  TestWorld w;
  w.loadJson("shapes", {{"objects", {table(), ball(2, "ball", {0, 0.5f, 0}),
                                     object(3, "crate", {4, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}))}}});
  w.frames(30);
  auto* sphere = objectAt(w.engine(), "ball").getComponent<engine::SphereCollider>();
  // The ball grows about its centre at y = 0.5, so its lower side is suddenly one unit inside the
  // table. The 90 frames below give the solver time to push it out to rest at y = 1.5.
  sphere->setRadius(1.5f);
  // Scale reaches the collider as well: a height of 1 times 3 puts the resting centre at 1.5. At x
  // = 4 the crate stays clear of the grown ball.
  objectAt(w.engine(), "crate").transform().setLocalScale({1, 3, 1});
  w.frames(90);
  EXPECT_NEAR(objectAt(w.engine(), "ball").transform().position().y, 1.5f, 0.02f);
  EXPECT_NEAR(objectAt(w.engine(), "crate").transform().position().y, 1.5f, 0.02f);
  // A rejected radius changes nothing.
  sphere->setRadius(-1);
  EXPECT_EQ(sphere->radius(), 1.5f);
  EXPECT_TRUE(w->log().contains("SphereCollider.setRadius"));
}

// One way of writing a transform. The lambdas capture nothing, so they convert to this plain
// function pointer.
struct WriteCase {
  const char* name;
  void (*write)(engine::Transform&);
};

class TransformWrites : public ::testing::TestWithParam<WriteCase> {};

// The world follows a transform only where code wrote it since the last step:
// every way of writing one must reach a body at rest (which it wakes).
TEST_P(TransformWrites, ReachASleepingBody) {
  TestWorld w;
  w.loadJson("rest", {{"objects", {table(), object(2, "crate", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}))}}});
  // Three seconds for the crate to fall asleep. The assertion below guards the test: on a body
  // still awake the final check would prove nothing.
  w.frames(180);
  engine::RigidBody& rb = bodyOf(w.engine(), "crate");
  ASSERT_TRUE(rb.isSleeping());
  GetParam().write(objectAt(w.engine(), "crate").transform());
  // A single step, since the write must be noticed in the very next one; after a longer wait the
  // crate could be asleep again.
  w.frames(1);
  EXPECT_FALSE(rb.isSleeping());
}

// Each case departs from the crate's resting transform. setLocalScale is the odd one out, as it
// changes the shape and leaves the pose alone.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, TransformWrites,
    ::testing::Values(
        WriteCase{"setPosition", [](engine::Transform& t) { t.setPosition({0, 2, 0}); }},
        WriteCase{"setLocalPosition", [](engine::Transform& t) { t.setLocalPosition({1, 0.5f, 0}); }},
        WriteCase{"setRotation", [](engine::Transform& t) { t.setRotation(engine::Quat::euler({0, 30, 0})); }},
        WriteCase{"setLocalRotation", [](engine::Transform& t) { t.setLocalRotation(engine::Quat::euler({0, 30, 0})); }},
        WriteCase{"setEulerAngles", [](engine::Transform& t) { t.setEulerAngles({0, 45, 0}); }},
        WriteCase{"rotateLocal", [](engine::Transform& t) { t.rotate({0, 10, 0}); }},
        WriteCase{"rotateWorld", [](engine::Transform& t) { t.rotate({0, 10, 0}, true); }},
        WriteCase{"rotateAround", [](engine::Transform& t) { t.rotateAround({2, 0, 0}, {0, 1, 0}, 20); }},
        WriteCase{"translate", [](engine::Transform& t) { t.translate({0.5f, 0, 0}); }},
        WriteCase{"setLocalScale", [](engine::Transform& t) { t.setLocalScale({1, 2, 1}); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
  const char* name;
  engine::ForceMode mode;
  Vec3 push;
  float velocityAfterOneStep;  // along x, for a body of mass 2
};

// A mass of 2 rather than 1 tells the modes apart: with a mass of 1, an impulse and a velocity
// change of the same size would give the same result.
class Forces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(Forces, ChangeVelocityAsTheirModeSays) {
  TestWorld w;
  w.loadJson("forces", {{"objects", {ball(1, "ball", {0, 0, 0}, {{"mass", 2}, {"useGravity", false}})}}});
  // A step before the push, so that the force acts on a body already in the world.
  w.frames(1);
  bodyOf(w.engine(), "ball").addForce(GetParam().push, GetParam().mode);
  w.frames(1);
  EXPECT_NEAR(bodyOf(w.engine(), "ball").velocity().x, GetParam().velocityAfterOneStep, 1e-4f);
}

// Force is 120 / 2 / 60 = 1 and acceleration 60 / 60 = 1, without the mass. Impulse is 2 / 2 = 1
// and velocity change is 2 as given, both without the step length.
INSTANTIATE_TEST_SUITE_P(
    Modes, Forces,
    ::testing::Values(ForceCase{"force", engine::ForceMode::Force, {120, 0, 0}, 1.0f},  // 120 N on 2 kg for 1/60 s
                      ForceCase{"acceleration", engine::ForceMode::Acceleration, {60, 0, 0}, 1.0f},
                      ForceCase{"impulse", engine::ForceMode::Impulse, {2, 0, 0}, 1.0f},
                      ForceCase{"velocity_change", engine::ForceMode::VelocityChange, {2, 0, 0}, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Gravity stays on, so the frozen y axis has to hold against it as well as against the upward
// velocity set here.
TEST(BodiesInWorld, FrozenAxesStayPut) {
  TestWorld w;
  w.loadJson("frozen", {{"objects", {ball(1, "ball", {0, 5, 0},
                                          {{"freezePosition", {false, true, false}}, {"freezeRotation", {true, true, true}}})}}});
  engine::RigidBody& rb = bodyOf(w.engine(), "ball");
  rb.setVelocity({1, 5, 0});
  rb.setAngularVelocity({3, 3, 3});
  w.frames(30);
  // Compared exactly, since a frozen axis must not drift even by rounding. The free x axis still
  // covers 30 / 60 = 0.5 units.
  EXPECT_EQ(objectAt(w.engine(), "ball").transform().position().y, 5.0f);
  EXPECT_NEAR(objectAt(w.engine(), "ball").transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(objectAt(w.engine(), "ball").transform().rotation(), engine::Quat::identity());
}

TEST(BodiesInWorld, KinematicBodyIsNotPushedUntilMadeDynamic) {
  TestWorld w;
  w.loadJson("kin", {{"objects", {object(1, "mover", {0, 2, 0}, json::array({rigidBody({{"kinematic", true}}), box({1, 1, 1})})),
                                  ball(2, "ball", {-4, 2, 0}, {{"useGravity", false}})}}});
  // The gap between ball and mover is 3 units, so at 8 units/s they meet after about 0.4 s, well
  // within the 60 frames.
  bodyOf(w.engine(), "ball").setVelocity({8, 0, 0});
  w.frames(60);
  EXPECT_EQ(objectAt(w.engine(), "mover").transform().position(), Vec3(0, 2, 0));
  EXPECT_LT(bodyOf(w.engine(), "ball").velocity().x, 0.0f) << "the ball bounced off";
  bodyOf(w.engine(), "mover").setKinematic(false);
  w.frames(30);
  // Half a second of free fall is about 1.2 units, from y = 2 to below 1, with nothing underneath
  // to stop it.
  EXPECT_LT(objectAt(w.engine(), "mover").transform().position().y, 1.0f) << "now it falls";
}

TEST(BodiesInWorld, NonFiniteValuesAreIgnoredAndLogged) {
  TestWorld w;
  w.loadJson("nan", {{"objects", {table(), ball(2, "ball", {0, 3, 0})}}});
  engine::RigidBody& rb = bodyOf(w.engine(), "ball");
  engine::Transform& t = objectAt(w.engine(), "ball").transform();
  w.frames(5);
  Vec3 v = rb.velocity();
  rb.setVelocity({kNaN, 0, 0});
  rb.addForce({0, std::numeric_limits<float>::infinity(), 0}, engine::ForceMode::Impulse);
  // Both calls are refused as they are made, so the velocity is unchanged before a step has run.
  EXPECT_EQ(rb.velocity(), v);
  // Unlike the two calls above, a bad position is caught by the physics step, so its message is
  // expected only after the next frame.
  t.setPosition({kNaN, 1, 1});
  w.frames(1);
  EXPECT_TRUE(w->log().contains("RigidBody.setVelocity"));
  EXPECT_TRUE(w->log().contains("RigidBody.addForce"));
  EXPECT_TRUE(w->log().contains("non-finite pose"));
  // The body ignores the bad pose, carries on falling and writes its own pose back.
  w.frames(1);
  EXPECT_TRUE(engine::isFinite(t.position()));
  EXPECT_LT(rb.velocity().y, v.y);
  // Step lengths that are not a number or are negative, given straight to the system, must leave
  // the pose finite.
  engine::physicsSystem(w.engine()).step(kNaN);
  engine::physicsSystem(w.engine()).step(-1);
  EXPECT_TRUE(engine::isFinite(t.position()));
}

// Any one of a pose's seven numbers not finite makes the whole pose ignored;
// numbers as large as a float goes are a pose like any other.
TEST(BodiesInWorld, APoseWithAnyOneNumberNotFiniteIsIgnored) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Numbers 0 to 2 are the position and 3 to 6 the rotation x, y, z, w. With three bad values each
  // that makes 21 cases.
  for (int coordinate = 0; coordinate < 7; ++coordinate) {
    for (float bad : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(testing::Message() << "number " << coordinate << " = " << bad);
      // A fresh world for each case, so that the log message of an earlier one cannot satisfy the
      // check.
      TestWorld w;
      w.loadJson("bad", {{"objects", {ball(1, "ball", {0, 3, 0}, {{"useGravity", false}})}}});
      engine::Transform& t = objectAt(w.engine(), "ball").transform();
      w.frames(1);
      // A valid pose away from the ball's own. With number 4 bad, the position (1, 2, 3) is still
      // finite, yet it must be dropped along with the rotation.
      float n[7] = {1, 2, 3, 0, 0, 0, 1};
      n[coordinate] = bad;
      t.setPosition({n[0], n[1], n[2]});
      t.setRotation({n[3], n[4], n[5], n[6]});
      w.frames(1);
      EXPECT_TRUE(w->log().contains("non-finite pose"));
      EXPECT_EQ(t.position(), Vec3(0, 3, 0)) << "the body stays and writes its own pose back";
    }
  }
  TestWorld w;
  w.loadJson("far", {{"objects", {ball(1, "ball", {0, 3, 0}, {{"useGravity", false}})}}});
  engine::Transform& t = objectAt(w.engine(), "ball").transform();
  w.frames(1);
  // Adding or squaring numbers this large overflows to infinity, so a finiteness check made on a
  // sum or a length would wrongly refuse this pose.
  const float far = std::numeric_limits<float>::max();
  t.setPosition({far, far, -far});
  w.frames(1);
  EXPECT_FALSE(w->log().contains("non-finite pose"));
  // Exact, as the body has no velocity and no gravity: the step must hand the pose back unchanged.
  EXPECT_EQ(t.position(), Vec3(far, far, -far));
}

}  // namespace
