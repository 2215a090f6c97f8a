// The collision configuration and dispatcher are made once per process and
// lent to one Bullet world at a time.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsInternals.h"

namespace {

using engine::physics_internal::BulletWorld;

TEST(CollisionKit, AWorldBuiltAfterAnotherIsGoneReusesItsKit) {
  BulletWorld first;
  first.build({0, -9.81f, 0});
  auto* kit = first.kit;
  ASSERT_NE(kit, nullptr);
  first.reset();
  EXPECT_EQ(first.kit, nullptr);
  BulletWorld second;
  second.build({0, -9.81f, 0});
  EXPECT_EQ(second.kit, kit);
  // Rebuilding a world gives its kit back before borrowing one.
  second.build({0, -9.81f, 0});
  EXPECT_EQ(second.kit, kit);
}

TEST(CollisionKit, WorldsAliveTogetherNeverShareADispatcher) {
  BulletWorld a, b;
  a.build({0, -9.81f, 0});
  b.build({0, -9.81f, 0});
  EXPECT_NE(a.kit, b.kit);
  EXPECT_NE(a.dispatcher, b.dispatcher);
}

}  // namespace
