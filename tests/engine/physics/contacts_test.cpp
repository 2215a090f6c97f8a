// Contact start, stay (every step while touching) and end, on both objects,
// with what the Collision tells each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override { trace().clear(); }
};

TEST_F(Contacts, RestingThenLiftedOffGivesStartStayEveryStepThenOneEnd) {
  TestWorld w;
  w.loadFixture("platform", "physics/platform.json");
  // The cube is placed touching the platform: in contact from the first step,
  // asleep after about two seconds, and reported every step all the same.
  w.frames(180);
  ASSERT_TRUE(bodyOf(w.engine(), "cube").isSleeping());
  EXPECT_EQ(foldedTrace("cube"), (Strings{"cube.start(platform)", "cube.stay(platform) x179"}));
  EXPECT_EQ(foldedTrace("platform"), (Strings{"platform.start(cube)", "platform.stay(cube) x179"}));
  // Lifted well clear (it takes more than 30 frames to fall back).
  objectAt(w.engine(), "cube").transform().setPosition({0, 3, 0});
  w.frames(30);
  EXPECT_EQ(foldedTrace("cube"), (Strings{"cube.start(platform)", "cube.stay(platform) x179", "cube.end(platform)"}));
  EXPECT_EQ(foldedTrace("platform"), (Strings{"platform.start(cube)", "platform.stay(cube) x179", "platform.end(cube)"}));
}

TEST_F(Contacts, EachSideSeesTheOtherWithNormalPointingAtItselfAndTheImpactVelocity) {
  TestWorld w;
  w.loadJson("impact",
             {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})}),
                                  {{"behaviours", json::array({probe("platform")})}}),
                           object(2, "cube", {0, 2.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("cube")})}})}}});
  // Rebuilt after a step, the platform comes second in Bullet's pair; sides and
  // order must still follow creation order.
  w.frames(1);
  auto* platformBox = objectAt(w.engine(), "platform").getComponent<engine::BoxCollider>();
  platformBox->setSize(platformBox->size());
  w.runUntil([] { return !trace().empty(); }, 120);
  auto& cube = *w->findPath("cube")->getComponent<PhysicsProbe>();
  auto& platform = *w->findPath("platform")->getComponent<PhysicsProbe>();
  ASSERT_EQ(trace(), (Strings{"platform.start(cube)", "cube.start(platform)"}));

  EXPECT_EQ(cube.lastStart.other, w->findPath("platform"));
  EXPECT_EQ(cube.lastStart.otherCollider, w->findPath("platform")->getComponentByType("BoxCollider"));
  EXPECT_EQ(platform.lastStart.other, w->findPath("cube"));
  EXPECT_NEAR(cube.lastStart.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(platform.lastStart.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(cube.lastStart.point.y, 0.0f, 0.05f);
  // Fallen 2 units: about 6.3 units/s when it meets the platform.
  EXPECT_NEAR(cube.lastStart.relativeVelocity.y, 6.2f, 0.3f);
  EXPECT_NEAR(platform.lastStart.relativeVelocity.y, -6.2f, 0.3f);
}

TEST_F(Contacts, ABeamRestingOnTwoPillarsStartsOnceAndNeverEnds) {
  // A resting pair's nearest points hover a few hundred-thousandths either
  // side of 0; the pair must not end and start again each time they cross it.
  TestWorld w;
  auto pillar = [](int id, const char* name, float x) {
    return object(id, name, {x, 1.25f, 0}, json::array({rigidBody(), box({0.5f, 2.5f, 0.5f})}));
  };
  w.loadJson("gate", {{"objects", {object(1, "table", {0, -0.5f, 0}, json::array({box({8, 1, 4})})),
                                   pillar(2, "left", -2.25f), pillar(3, "right", 2.25f),
                                   object(4, "beam", {0, 2.75f, 0}, json::array({rigidBody(), box({5, 0.5f, 0.5f})}),
                                          {{"behaviours", json::array({probe("beam")})}})}}});
  w.frames(180);
  size_t starts = 0, stays = 0, ends = 0;
  for (const std::string& t : traceOf("beam.")) {
    starts += t.find(".start(") != std::string::npos;
    stays += t.find(".stay(") != std::string::npos;
    ends += t.find(".end(") != std::string::npos;
  }
  EXPECT_EQ(starts, 2u);
  EXPECT_EQ(stays, 2u * 179);
  EXPECT_EQ(ends, 0u);
}

TEST_F(Contacts, AStepDeliversItsEndsBeforeItsStartsAndStays) {
  // platform (1) < cube (2) < top (3) < ball (4) in creation order: the pairs
  // (platform, cube), (cube, top) and (cube, ball) sort in that order, so pair
  // order alone would tell the cube its stay on the platform before the end
  // with the lifted top block.
  TestWorld w;
  w.loadJson("stack",
             {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})}),
                                  {{"behaviours", json::array({probe("platform")})}}),
                           object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("cube")})}}),
                           object(3, "top", {0, 1.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("top")})}}),
                           object(4, "ball", {-3, 0.6f, 0},
                                  json::array({rigidBody({{"useGravity", false}}), sphere(0.5f)}),
                                  {{"behaviours", json::array({probe("ball")})}})}}});
  w.frames(30);
  // In the same step the top block leaves and the ball arrives.
  bodyOf(w.engine(), "ball").setVelocity({0, 0, 0});
  objectAt(w.engine(), "ball").transform().setPosition({-0.99f, 0.6f, 0});
  objectAt(w.engine(), "top").transform().setPosition({0, 4, 0});
  trace().clear();
  w.frames(1);
  EXPECT_EQ(trace(), (Strings{"cube.end(top)", "top.end(cube)", "platform.stay(cube)", "cube.stay(platform)",
                              "cube.start(ball)", "ball.start(cube)"}));
}

// A body of two boxes touches the table through a contact record per box.
// Tilted, it lands on one box and then tips onto the other: one start, one
// stay a step whether one box or both touch, one end once it is lifted off.
TEST_F(Contacts, ABodyOfTwoBoxesIsOnePairWithTheTableHoweverManyOfItsBoxesTouch) {
  TestWorld w;
  w.loadJson("dumbbell",
             {{"objects", {table(), object(2, "bar", {0, 0.59f, 0},
                                           json::array({rigidBody(), box({1, 1, 1}, false, {-2, 0, 0}),
                                                        box({1, 1, 1}, false, {2, 0, 0})}),
                                           {{"rotation", {0, 0, 2}}, {"behaviours", json::array({probe("bar")})}})}}});
  int frames = 0;
  while (trace().empty() && frames < 60) {
    w.frames(1);
    ++frames;
  }
  ASSERT_EQ(trace(), Strings{"bar.start(table)"}) << "the low box lands first";
  const engine::Transform& bar = objectAt(w.engine(), "bar").transform();
  w.frames(120);
  EXPECT_NEAR(bar.rotation().eulerAngles().z, 0.0f, 1.0f) << "both boxes on the table";
  EXPECT_EQ(foldedTrace("bar"), (Strings{"bar.start(table)", "bar.stay(table) x120"}));
  objectAt(w.engine(), "bar").transform().setPosition({0, 5, 0});
  w.frames(30);
  EXPECT_EQ(foldedTrace("bar"), (Strings{"bar.start(table)", "bar.stay(table) x120", "bar.end(table)"}));
}

TEST_F(Contacts, AnAsleepPileTellsEachPairItsOwnStayEveryStep) {
  // Once the pile sleeps its contacts no longer change; each step still tells
  // every pair, each with its own other object, point and normal, and no speed.
  TestWorld w;
  w.loadJson("pile",
             {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})})),
                           object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("cube")})}}),
                           object(3, "top", {0, 1.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("top")})}})}}});
  w.frames(240);
  ASSERT_TRUE(bodyOf(w.engine(), "cube").isSleeping());
  ASSERT_TRUE(bodyOf(w.engine(), "top").isSleeping());
  Strings cube = traceOf("cube.");
  ASSERT_EQ(cube.size(), 2u * 240);
  EXPECT_EQ(Strings(cube.begin(), cube.begin() + 2), (Strings{"cube.start(platform)", "cube.start(top)"}));
  for (size_t i = 2; i < cube.size(); i += 2)
    ASSERT_EQ(Strings(cube.begin() + i, cube.begin() + i + 2), (Strings{"cube.stay(platform)", "cube.stay(top)"}))
        << "step " << i / 2 + 1;
  EXPECT_EQ(foldedTrace("top"), (Strings{"top.start(cube)", "top.stay(cube) x239"}));
  const engine::Collision& top = w->findPath("top")->getComponent<PhysicsProbe>()->lastStay;
  EXPECT_EQ(top.other, w->findPath("cube"));
  EXPECT_NEAR(top.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(top.point.y, 1.0f, 0.05f);
  EXPECT_EQ(top.relativeVelocity, (Vec3{0, 0, 0}));
  const engine::Collision& below = w->findPath("cube")->getComponent<PhysicsProbe>()->lastStay;
  EXPECT_EQ(below.other, w->findPath("top"));
  EXPECT_NEAR(below.normal.y, -1.0f, 1e-3f);
  // Pushed between two steps, the top block slides on: the next step's stay
  // tells the speed it was given.
  bodyOf(w.engine(), "top").setVelocity({2, 0, 0});
  w.frames(1);
  EXPECT_NEAR(std::fabs(top.relativeVelocity.x), 2.0f, 1e-4f);
  // Woken, the pile is told as it moves again.
  bodyOf(w.engine(), "top").setVelocity({0, 3, 0});
  w.frames(30);
  EXPECT_EQ(foldedTrace("top").back(), "top.end(cube)");
}

TEST_F(Contacts, ASliderBesideASleepingPileIsToldWhereItIsEveryStepUntilItMeetsThePile) {
  // The pile's pairs rest while the slider's pair with the platform goes on
  // changing: every step tells all of them, in pair order, the slider's with
  // the speed it had at the step's start and its point under it.
  TestWorld w;
  w.loadJson("slide",
             {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({8, 1, 4})}),
                                  {{"behaviours", json::array({probe("platform")})}}),
                           object(2, "cube", {-2, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("cube")})}}),
                           object(3, "top", {-2, 1.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("top")})}}),
                           object(4, "slider", {1, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                  {{"behaviours", json::array({probe("slider")})}})}}});
  w.frames(240);
  ASSERT_TRUE(bodyOf(w.engine(), "top").isSleeping());
  ASSERT_TRUE(bodyOf(w.engine(), "slider").isSleeping());
  auto& slider = *w->findPath("slider")->getComponent<PhysicsProbe>();
  const Strings allStay = {"platform.stay(cube)",   "cube.stay(platform)", "platform.stay(slider)",
                           "slider.stay(platform)", "cube.stay(top)",      "top.stay(cube)"};
  for (int i = 0; i < 60; ++i) {
    const float speed = 1.0f + 0.02f * static_cast<float>(i);
    bodyOf(w.engine(), "slider").setVelocity({speed, 0, 0});
    trace().clear();
    w.frames(1);
    ASSERT_EQ(trace(), allStay) << "step " << i;
    EXPECT_NEAR(slider.lastStay.relativeVelocity.x, -speed, 1e-5f) << "step " << i;
    const float x = objectAt(w.engine(), "slider").transform().position().x;
    EXPECT_LE(std::fabs(slider.lastStay.point.x - x), 0.55f) << "step " << i;
  }
  ASSERT_TRUE(bodyOf(w.engine(), "top").isSleeping());
  // Sent back into the pile, it meets the cube once.
  trace().clear();
  for (int i = 0; i < 120 && traceOf("slider.start(").empty(); ++i) {
    bodyOf(w.engine(), "slider").setVelocity({-3, 0, 0});
    w.frames(1);
  }
  EXPECT_EQ(traceOf("slider.start("), (Strings{"slider.start(cube)"}));
  EXPECT_EQ(traceOf("cube.start("), (Strings{"cube.start(slider)"}));
}

struct SliderCase {
  const char* name;
  const char* lifted;  // the slider lifted just clear of the platform
};

class SlidersOnePairEnds : public Contacts, public ::testing::WithParamInterface<SliderCase> {};

// Three sliders pushed along the platform at new speeds at every step start
// no pair and end none: each step's pairs are the last step's, and each stay
// tells that step's speed. One lifted just clear (its record stays in
// Bullet's list, at whatever place it has there) ends its pair in a step
// whose other pairs go on: its end tells the speed of the last step it
// touched in, the others' stays this step's, and so on after.
TEST_P(SlidersOnePairEnds, EachPairIsToldItsOwnStep) {
  const SliderCase& c = GetParam();
  const std::vector<std::string> names = {"s1", "s2", "s3"};
  json objects = json::array({object(1, "platform", {0, -0.5f, 0}, json::array({box({14, 1, 4})}))});
  for (int k = 0; k < 3; ++k)
    objects.push_back(object(2 + k, names[static_cast<size_t>(k)], {-4.0f + 4.0f * static_cast<float>(k), 0.5f, 0},
                             json::array({rigidBody(), box({1, 1, 1})}),
                             {{"behaviours", json::array({probe(names[static_cast<size_t>(k)])})}}));
  TestWorld w;
  w.loadJson("sliders", {{"objects", objects}});
  w.frames(30);
  auto probeOf = [&](const std::string& n) -> PhysicsProbe& { return *w->findPath(n)->getComponent<PhysicsProbe>(); };
  auto speed = [](int k, int step) { return 0.5f + 0.25f * static_cast<float>(k) + 0.01f * static_cast<float>(step); };
  auto push = [&](int step) {
    for (int k = 0; k < 3; ++k) bodyOf(w.engine(), names[static_cast<size_t>(k)]).setVelocity({speed(k, step), 0, 0});
  };
  int step = 0;
  for (; step < 30; ++step) {
    push(step);
    trace().clear();
    w.frames(1);
    ASSERT_EQ(trace(), (Strings{"s1.stay(platform)", "s2.stay(platform)", "s3.stay(platform)"})) << "step " << step;
    for (int k = 0; k < 3; ++k)
      ASSERT_NEAR(probeOf(names[static_cast<size_t>(k)]).lastStay.relativeVelocity.x, -speed(k, step), 1e-5f)
          << names[static_cast<size_t>(k)] << " at step " << step;
  }
  const int lifted = static_cast<int>(std::find(names.begin(), names.end(), c.lifted) - names.begin());
  // 0.03 up: apart, but within the margins that keep the record.
  Vec3 p = objectAt(w.engine(), c.lifted).transform().position();
  objectAt(w.engine(), c.lifted).transform().setPosition({p.x, p.y + 0.03f, p.z});
  Strings stays;
  for (int k = 0; k < 3; ++k)
    if (k != lifted) stays.push_back(names[static_cast<size_t>(k)] + ".stay(platform)");
  for (int after = 0; after < 2; ++after, ++step) {
    push(step);
    trace().clear();
    w.frames(1);
    Strings expected = stays;
    if (after == 0) expected.insert(expected.begin(), std::string(c.lifted) + ".end(platform)");
    ASSERT_EQ(trace(), expected) << "step " << step;
    for (int k = 0; k < 3; ++k) {
      if (k == lifted) continue;
      EXPECT_NEAR(probeOf(names[static_cast<size_t>(k)]).lastStay.relativeVelocity.x, -speed(k, step), 1e-5f)
          << names[static_cast<size_t>(k)] << " at step " << step;
    }
  }
  EXPECT_NEAR(probeOf(c.lifted).lastEnd.relativeVelocity.x, -speed(lifted, 29), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Lifted, SlidersOnePairEnds,
                         ::testing::Values(SliderCase{"first", "s1"}, SliderCase{"middle", "s2"},
                                           SliderCase{"last", "s3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, HoveringCloserThanBulletsMarginIsNotTouching) {
  // 0.005 above the platform: Bullet keeps a contact point for the ball, at a positive distance.
  TestWorld w;
  w.loadJson("hover", {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})})),
                                    object(2, "ball", {0, 0.505f, 0},
                                           json::array({rigidBody({{"useGravity", false}}), sphere(0.5f)}),
                                           {{"behaviours", json::array({probe("ball")})}})}}});
  w.frames(30);
  EXPECT_TRUE(traceOf("ball.").empty());
  bodyOf(w.engine(), "ball").setVelocity({0, -0.6f, 0});
  w.frames(3);
  EXPECT_EQ(foldedTrace("ball").front(), "ball.start(platform)");
}

struct LateCase {
  const char* name;
  const char* listener;  // the object given a probe while the pair touches
  const char* other;
  int framesBefore;      // 180: both asleep by then
};

class BehaviourAddedMidContact : public Contacts, public ::testing::WithParamInterface<LateCase> {};

// A pair with no behaviour on either side is told nothing; a probe added while
// it touches hears that the contact stays (it began before the probe came),
// and then its end.
TEST_P(BehaviourAddedMidContact, HearsStayThenEndNeverStart) {
  const LateCase& c = GetParam();
  TestWorld w;
  w.loadJson("quiet", {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})})),
                                    object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}))}}});
  w.frames(c.framesBefore);
  ASSERT_TRUE(trace().empty());
  objectAt(w.engine(), c.listener).addComponent<PhysicsProbe>()->label = c.listener;
  w.frames(5);
  const std::string stay = std::string(c.listener) + ".stay(" + c.other + ")";
  EXPECT_EQ(foldedTrace(c.listener), (Strings{stay + " x5"}));
  objectAt(w.engine(), "cube").transform().setPosition({0, 3, 0});
  w.frames(2);
  EXPECT_EQ(foldedTrace(c.listener), (Strings{stay + " x5", std::string(c.listener) + ".end(" + c.other + ")"}));
}

INSTANTIATE_TEST_SUITE_P(Sides, BehaviourAddedMidContact,
                         ::testing::Values(LateCase{"cubeAwake", "cube", "platform", 10},
                                           LateCase{"cubeAsleep", "cube", "platform", 180},
                                           LateCase{"platformAwake", "platform", "cube", 10},
                                           LateCase{"platformAsleep", "platform", "cube", 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resting pairs with no behaviour go on touching just as told ones do while
// their points hover within 0.001: a probe added to the beam, awake or
// asleep, hears both pillars stay every step, and nothing starts or ends.
TEST_F(Contacts, ABehaviourAddedToARestingBeamHearsOnlyStays) {
  for (int before : {20, 45, 90, 180}) {
    trace().clear();
    TestWorld w;
    auto pillar = [](int id, const char* name, float x) {
      return object(id, name, {x, 1.25f, 0}, json::array({rigidBody(), box({0.5f, 2.5f, 0.5f})}));
    };
    w.loadJson("gate", {{"objects", {object(1, "table", {0, -0.5f, 0}, json::array({box({8, 1, 4})})),
                                     pillar(2, "left", -2.25f), pillar(3, "right", 2.25f),
                                     object(4, "beam", {0, 2.75f, 0},
                                            json::array({rigidBody(), box({5, 0.5f, 0.5f})}))}}});
    w.frames(before);
    objectAt(w.engine(), "beam").addComponent<PhysicsProbe>()->label = "beam";
    w.frames(60);
    size_t left = 0, right = 0, other = 0;
    for (const std::string& t : traceOf("beam.")) {
      if (t == "beam.stay(left)")
        ++left;
      else if (t == "beam.stay(right)")
        ++right;
      else
        ++other;
    }
    EXPECT_EQ(left, 60u) << "added after " << before << " frames";
    EXPECT_EQ(right, 60u) << "added after " << before << " frames";
    EXPECT_EQ(other, 0u) << "added after " << before << " frames";
  }
}

/// Listens for contact starts only, or ends only: the engine tells each class
/// only what it has a hook for.
class StartListener : public engine::Behaviour {
 public:
  void onContactStart(const engine::Collision& c) override {
    trace().push_back(gameObject().name() + ".start(" + c.other->name() + ")");
  }
};
class EndListener : public engine::Behaviour {
 public:
  void onContactEnd(const engine::Collision& c) override {
    trace().push_back(gameObject().name() + ".end(" + c.other->name() + ")");
  }
};
const engine::Registrar listeners([](engine::Registry& r) {
  r.add<StartListener>("StartListener");
  r.add<EndListener>("EndListener");
});

// A cube that listens only for starts hears its landing once and nothing
// while it rests; an end listener added to the platform as the cube is
// lifted hears the cube leave, though nothing on the pair listened for ends
// in any step the two touched.
TEST_F(Contacts, EachClassHearsOnlyItsHooksAndOneAddedLaterHearsTheEnd) {
  TestWorld w;
  w.loadJson("pick", {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})})),
                                   object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}),
                                          {{"behaviours", json::array({{{"class", "StartListener"}}})}})}}});
  w.frames(60);
  EXPECT_EQ(trace(), (Strings{"cube.start(platform)"}));
  objectAt(w.engine(), "platform").addComponent(w->registry().create("EndListener"));
  objectAt(w.engine(), "cube").transform().setPosition({0, 3, 0});
  w.frames(2);
  EXPECT_EQ(trace(), (Strings{"cube.start(platform)", "platform.end(cube)"}));
}

// A listener added while its pair, quiet until then, is just apart (close
// enough that Bullet keeps the pair's contact record, with no point in it)
// hears the pair start when the two meet again: what the record was last
// found to be is found again once the objects' behaviours change.
TEST_F(Contacts, AListenerAddedWhileItsPairIsJustApartHearsItStartAgain) {
  TestWorld w;
  w.loadJson("hop", {{"objects", {object(1, "platform", {0, -0.5f, 0}, json::array({box({4, 1, 4})})),
                                  object(2, "cube", {0, 0.5f, 0}, json::array({rigidBody(), box({1, 1, 1})}))}}});
  w.frames(10);
  ASSERT_TRUE(trace().empty());
  objectAt(w.engine(), "cube").transform().setPosition({0, 0.55f, 0});
  objectAt(w.engine(), "cube").addComponent(w->registry().create("StartListener"));
  w.frames(1);
  EXPECT_TRUE(trace().empty());
  w.frames(30);
  EXPECT_EQ(trace(), (Strings{"cube.start(platform)"}));
}

struct GoneCase {
  const char* name;
  void (*remove)(engine::Engine&, engine::GameObject&);
  Strings afterwards;
};

class SupportGone : public Contacts, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SupportGone, EndsTheContactOnlyForAnObjectStillThere) {
  TestWorld w;
  w.loadFixture("platform", "physics/platform.json");
  w.frames(10);
  trace().clear();
  GetParam().remove(w.engine(), objectAt(w.engine(), "platform"));
  w.frames(10);
  EXPECT_EQ(foldedTrace("cube"), GetParam().afterwards);
  EXPECT_TRUE(traceOf("platform.").empty());
  EXPECT_LT(bodyOf(w.engine(), "cube").velocity().y, -1.0f) << "the cube should fall once the platform is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SupportGone,
    ::testing::Values(
        // A deactivated platform leaves the world at once: the next step ends the contact.
        GoneCase{"deactivated", [](engine::Engine&, engine::GameObject& o) { o.setActive(false); },
                 {"cube.end(platform)"}},
        // A destroyed one stays physical to the end of the frame, but no hook mentions it any more.
        GoneCase{"destroyed", [](engine::Engine& e, engine::GameObject& o) { e.destroy(&o); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
