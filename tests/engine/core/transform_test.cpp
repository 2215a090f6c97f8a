// Transforms: the Euler convention, world/local poses, reparenting.
#include <gtest/gtest.h>

#include <cmath>

#include "tests_support/TestWorld.h"

using engine::Quat;
using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
  Vec3 in;
  Vec3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, AnglesComeBackInZeroTo360) {
  Vec3 e = Quat::euler(GetParam().in).eulerAngles();
  for (float a : {e.x, e.y, e.z}) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
  expectNear(e, GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerReadBack,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-10, 0, 0}, {350, 0, 0}},
                                           EulerCase{{370, 0, 0}, {10, 0, 0}}, EulerCase{{20, 45, 0}, {20, 45, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{30, 200, 10}, {30, 200, 10}},
                                           EulerCase{{355 + 14, 0, 0}, {9, 0, 0}},
                                           EulerCase{{310, 120, 350}, {310, 120, 350}}));

TEST(Euler, AppliesRollThenPitchThenYaw) {
  // Yaw 90 turns +z towards +x; a pitch of 90 first would have turned +z down to -y.
  expectNear(Quat::euler({0, 90, 0}) * Vec3{0, 0, 1}, {1, 0, 0});
  expectNear(Quat::euler({90, 0, 0}) * Vec3{0, 0, 1}, {0, -1, 0});
  // Roll 90 about z, then yaw 90: +x goes to +y under the roll and stays there under the yaw.
  expectNear(Quat::euler({0, 90, 90}) * Vec3{1, 0, 0}, {0, 1, 0});
  // Pitch 90 then yaw 90: +y tips to +z under the pitch, then to +x under the yaw.
  expectNear(Quat::euler({90, 90, 0}) * Vec3{0, 1, 0}, {1, 0, 0});
}

TEST(Transforms, WorldPoseThroughParentsAndReparentingKeepsIt) {
  testing_support::TestWorld w;
  auto* rig = w->createObject("rig");
  rig->transform().setPosition({10, 0, 0});
  rig->transform().setEulerAngles({0, 90, 0});
  rig->transform().setLocalScale({2, 2, 2});
  auto* cam = w->createObject("cam", rig);
  cam->transform().setLocalPosition({0, 0, 1});
  expectNear(cam->transform().position(), {12, 0, 0});
  expectNear(cam->transform().forward(), {1, 0, 0});
  cam->setParent(nullptr, true);
  expectNear(cam->transform().position(), {12, 0, 0});
  expectNear(cam->transform().eulerAngles(), {0, 90, 0});
  expectNear(cam->transform().localScale(), {2, 2, 2});
  cam->setParent(rig, true);
  expectNear(cam->transform().localPosition(), {0, 0, 1});
  expectNear(cam->transform().localScale(), {1, 1, 1});
  EXPECT_EQ(cam->path(), "rig/cam");
}

}  // namespace
