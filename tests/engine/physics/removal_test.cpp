// Bodies leaving the world while a fast ball is about to hit them. Continuous
// collision leaves the contact it predicted in the last step in the world
// until the next step; whatever happens to either body in between (destroyed,
// moved, resized, deactivated, a scene load, the end of the run) must never
// reach a body that is already gone. The sanitizer build reports any access.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

/// A continuous ball 0.3 units short of a loose box, flying at it at 40 units/s:
/// the first step predicts the hit.
json strikeScene() {
  json still = {{"useGravity", false}};
  json fast = {{"useGravity", false}, {"continuous", true}};
  return {{"objects",
           {object(1, "box", {0, 2, 0}, json::array({rigidBody(still), box({1, 1, 1})})),
            object(2, "ball", {-1.0f, 2, 0}, json::array({rigidBody(fast), sphere(0.2f)})),
            object(3, "bystander", {6, 2, 0}, json::array({rigidBody(still), box({1, 1, 1})}))}}};
}

struct AfterCase {
  const char* name;
  /// Runs once the box was destroyed in the frame whose step predicted the hit.
  void (*then)(TestWorld&);
  int bodiesLeft;  // Bullet objects in the world two frames later; -1: the run ends at once
};

void PrintTo(const AfterCase& c, std::ostream* os) { *os << c.name; }

class BoxGoneBeforeTheHit : public ::testing::TestWithParam<AfterCase> {};

TEST_P(BoxGoneBeforeTheHit, NothingReachesTheFreedBody) {
  auto w = std::make_unique<TestWorld>();
  w->loadJson("strike", strikeScene());
  engine::Engine& e = w->engine();
  w->frames(1);  // every body in the world, at rest
  bodyOf(e, "ball").setVelocity({40, 0, 0});
  e.destroy(&objectAt(e, "box"));
  w->frames(1);  // the step predicts the hit, then the destroy pass frees the box
  ASSERT_FALSE(e.find("box"));
  GetParam().then(*w);
  if (GetParam().bodiesLeft >= 0) {
    w->frames(2);
    EXPECT_EQ(engine::physicsWorld(e).collisionObjectCount(), static_cast<size_t>(GetParam().bodiesLeft));
  }
  w.reset();  // the end of the run frees the rest
}

INSTANTIATE_TEST_SUITE_P(
    Then, BoxGoneBeforeTheHit,
    ::testing::Values(
        AfterCase{"ballMoved",
                  [](TestWorld& w) { objectAt(w.engine(), "ball").transform().setPosition({-3, 4, 0}); }, 2},
        AfterCase{"ballResized",
                  [](TestWorld& w) {
                    objectAt(w.engine(), "ball").getComponent<engine::SphereCollider>()->setRadius(0.3f);
                  },
                  2},
        AfterCase{"ballDeactivated", [](TestWorld& w) { objectAt(w.engine(), "ball").setActive(false); }, 1},
        AfterCase{"sceneReloaded", [](TestWorld& w) { w->loadSceneNow("strike"); }, 3},
        AfterCase{"runEnds", [](TestWorld&) {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxGoneBeforeTheHit, BothDestroyedInOneFrame) {
  TestWorld w;
  w.loadJson("strike", strikeScene());
  engine::Engine& e = w.engine();
  w.frames(1);
  bodyOf(e, "ball").setVelocity({40, 0, 0});
  e.destroy(&objectAt(e, "box"));
  e.destroy(&objectAt(e, "ball"));
  w.frames(2);
  EXPECT_EQ(engine::physicsWorld(e).collisionObjectCount(), 1u);
}

}  // namespace
