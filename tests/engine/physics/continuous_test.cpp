// Fast balls: a 40 units/s ball knocks a stack over, and with continuous
// collision a small fast ball cannot jump through a thin obstacle in one step.
#include <gtest/gtest.h>

#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

constexpr int kFps = 60;

/// A wall of 4 x 5 cubes of 0.5 units on the table, centred on x = 0, facing -x.
json stackScene(bool continuous) {
  json objects = json::array({table()});
  int id = 2;
  for (int layer = 0; layer < 5; ++layer)
    for (int col = 0; col < 4; ++col)
      objects.push_back(object(id++, "cube" + std::to_string(layer) + "_" + std::to_string(col),
                               {0, 0.25f + 0.5f * static_cast<float>(layer), -0.75f + 0.5f * static_cast<float>(col)},
                               json::array({rigidBody({{"mass", 0.5}}), box({0.5f, 0.5f, 0.5f})})));
  objects.push_back(object(id, "ball", {-6, 0.75f, -0.25f},
                           json::array({rigidBody({{"mass", 2}, {"continuous", continuous}}), sphere(0.2f)})));
  return {{"objects", objects}};
}

TEST(FastBall, KnocksTheStackOver) {
  TestWorld w;
  w.loadJson("stack", stackScene(true));
  engine::RigidBody& ball = bodyOf(w.engine(), "ball");
  ball.setKinematic(true);  // held until the stack has settled
  std::vector<engine::RigidBody*> cubes;
  for (engine::GameObject* o : w->ordered())
    if (o->name().rfind("cube", 0) == 0) cubes.push_back(o->getComponent<engine::RigidBody>());
  ASSERT_EQ(cubes.size(), 20u);
  std::vector<Vec3> start;
  for (auto* c : cubes) start.push_back(c->transform().position());
  // The stack stands on its own and falls asleep.
  int settle = w.runUntil([&] { return std::all_of(cubes.begin(), cubes.end(), [](auto* c) { return c->isSleeping(); }); },
                          5 * kFps);
  ASSERT_LT(settle, 5 * kFps) << "the stack did not come to rest";
  for (size_t i = 0; i < cubes.size(); ++i)
    EXPECT_LT((cubes[i]->transform().position() - start[i]).length(), 0.02f) << "cube " << i << " moved while settling";

  ball.setKinematic(false);
  ball.setVelocity({40, 0, 0});
  w.frames(2 * kFps);
  int moved = 0;
  for (size_t i = 0; i < cubes.size(); ++i)
    if ((cubes[i]->transform().position() - start[i]).length() > 0.5f) ++moved;
  EXPECT_GE(moved, 4) << "the ball should have knocked cubes out of the wall";
  EXPECT_LT(ball.velocity().x, 30.0f) << "the ball should have lost speed in the impact";
}

struct ThinCase {
  const char* name;
  bool continuous;
  bool passesThrough;
};

class ThinObstacle : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinObstacle, SmallBallAt40UnitsPerSecond) {
  // A 0.5-unit cube in the path of a ball of radius 0.05 moving 0.67 units per
  // step: the ball's positions before and after one step lie on either side of
  // the cube, so only a swept test sees the cube.
  TestWorld w;
  w.loadJson("thin", {{"objects", {object(1, "post", {0, 2, 0}, json::array({box({0.5f, 0.5f, 0.5f})})),
                                   object(2, "ball", {-4.4f, 2, 0},
                                          json::array({rigidBody({{"useGravity", false},
                                                                  {"continuous", GetParam().continuous}}),
                                                       sphere(0.05f)}))}}});
  engine::RigidBody& ball = bodyOf(w.engine(), "ball");
  ball.setVelocity({40, 0, 0});
  float furthest = -10;
  for (int i = 0; i < 30; ++i) {
    w.frames(1);
    furthest = std::max(furthest, ball.transform().position().x);
  }
  if (GetParam().passesThrough) {
    EXPECT_GT(furthest, 1.0f);
  } else {
    EXPECT_LT(furthest, -0.2f) << "the ball went into or through the cube";
    EXPECT_LT(ball.velocity().x, 0.0f) << "the ball should come back off the cube";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ThinObstacle,
                         ::testing::Values(ThinCase{"discrete", false, true}, ThinCase{"continuous", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
