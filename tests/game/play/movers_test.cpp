// The movers: velocity movers write a whole velocity every frame and turn at
// their limits, the first leg's end running the return leg in the same frame;
// position-step movers step their object by a fixed amount per frame; the
// square mover circles its square, corners included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "game/play/StepMovers.h"
#include "game/play/VelocityMovers.h"
#include "props_support.h"
#include "tests_support/TestWorld.h"

using namespace props_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// These tests load one mover at a time, or two for the frame rate check, step the world frame by
// frame and compare position, velocity and the `ok` flag with what the limits demand. In both the
// velocity and the position-step movers, `ok` is 0 on the first leg and 1 on the way back. A
// velocity mover sets a velocity that moves the body from the next frame on, while a step mover
// changes the position in the frame itself. Turning frames therefore differ between the two, and
// the expected overshoots follow from that.
float coord(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// The other two components stay zero, so comparing with the result checks the whole vector and not
// just one axis.
Vec3 along(int axis, float value) {
  Vec3 v;
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}
Vec3 onAxis(int axis, float c) { return along(axis, c); }

/// A block at `start` with a body without gravity, carrying `cls`.
void loadBlock(TestWorld& w, const std::string& cls, Vec3 start, json fields = json::object(), bool body = true) {
  // Without a body only the collider remains, which is how the position-step movers are tested.
  json components = body ? json::array({floatingBody(), box()}) : json::array({box()});
  w.loadJson("movers", scene({object(1, "block", start, components, {behaviour(cls, fields)})}));
}

// ------------------------------------------------------------------ velocity movers

struct VelocityCase {
  const char* cls;
  int axis;
  float first, firstLimit;  // velocity of the first leg, the limit that ends it
  float back, backLimit;
};

class VelocityLegs : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(VelocityLegs, WholeVelocityEveryFrameAndTheFirstLegsEndRunsTheReturnLeg) {
  const VelocityCase& c = GetParam();
  TestWorld w;
  loadBlock(w, c.cls, {});
  auto& block = at(w.engine(), "block");
  auto& rb = *block.getComponent<engine::RigidBody>();
  // Looking up game::VelocityMover finds the behaviour whichever of the listed class names the
  // scene used.
  auto& mover = *block.getComponent<game::VelocityMover>();
  const Vec3 firstV = along(c.axis, c.first), backV = along(c.axis, c.back);
  const float lo = std::min(c.firstLimit, c.backLimit), hi = std::max(c.firstLimit, c.backLimit);
  // This is the farthest the block moves in one frame plus a margin for rounding: at speed 4 it is
  // 4 / 60, about 0.067.
  const float frameTravel = std::max(std::fabs(c.first), std::fabs(c.back)) / 60.0f + 1e-4f;
  int ok = 0, turns = 0;
  float least = 1e9f, most = -1e9f;
  // The 420 frames are seven seconds. A mover going 4 units out at speed 4 turns after about 1, 3
  // and 5 seconds; cubemoveuey turns after about 2, 3.7 and 5.3.
  for (int frame = 1; frame <= 420; ++frame) {
    w.frames(1);
    const float x = coord(block.transform().position(), c.axis);
    // The sign of the velocity decides which side of the limit counts as reached. The position
    // after the frame is the one the mover judged during it, so the test can repeat the
    // comparison.
    const bool firstDone = c.first < 0 ? x <= c.firstLimit : x >= c.firstLimit;
    const bool backDone = c.back < 0 ? x <= c.backLimit : x >= c.backLimit;
    SCOPED_TRACE(std::string(c.cls) + " frame " + std::to_string(frame) + " at " + std::to_string(x));
    if (ok == 0) {
      // Either still on the first leg, or it ended now and the return leg already drives.
      ASSERT_EQ(mover.ok, firstDone && !backDone ? 1 : 0);
      ASSERT_EQ(rb.velocity(), mover.ok == 1 ? backV : firstV);
    } else {
      // The return leg drives, also in the frame in which it ends.
      ASSERT_EQ(mover.ok, backDone ? 0 : 1);
      ASSERT_EQ(rb.velocity(), backV);
    }
    // Changes in both directions count, so a full round trip adds two.
    turns += mover.ok != ok;
    ok = mover.ok;
    // Extremes are recorded only after the first turn because the start may lie outside the range:
    // cubemoveuey starts at 0, while its return leg ends at 1.
    if (turns > 0) least = std::min(least, x), most = std::max(most, x);
  }
  EXPECT_GE(turns, 3);
  // After the first turn it shuttles between its two limits. Past the first
  // leg's limit by one frame's travel at most (the return velocity drives in
  // the turning frame), past the return leg's by two (its velocity drives for
  // one more step).
  const bool firstIsLow = c.firstLimit < c.backLimit;
  // For cubemovehidari the first limit is the low one, so the block may reach about -4.067 at the
  // low end and about 4.134 at the high end.
  EXPECT_GE(least, lo - (firstIsLow ? 1 : 2) * frameTravel);
  EXPECT_LE(most, hi + (firstIsLow ? 2 : 1) * frameTravel);
  // These two checks make sure that both limits were really reached, since the bounds above would
  // also hold for a block that turned early.
  EXPECT_LE(least, lo + 1e-4f);
  EXPECT_GE(most, hi - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Members, VelocityLegs,
                         ::testing::Values(VelocityCase{"cubemovehidari", 0, -4, -4, 4, 4},
                                           VelocityCase{"cubemovemigi", 0, 4, 4, -4, -4},
                                           VelocityCase{"cubemoveshita", 2, -4, -4, 4, 4},
                                           VelocityCase{"cubemuvetateue", 2, 4, 4, -4, -4},
                                           VelocityCase{"cubemoveuey", 1, 3, 6, -3, 1},  // 1 to 6 once turned
                                           VelocityCase{"cubemovezyouge", 1, 3, 3, -3, -3}),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST(VelocityMover, HidariFromZeroTurnsInTheFrameItReachesMinusFourAlreadyGoingBack) {
  TestWorld w;
  loadBlock(w, "cubemovehidari", {});
  auto& block = at(w.engine(), "block");
  auto& rb = *block.getComponent<engine::RigidBody>();
  int frames = w.runUntil([&] { return block.transform().position().x <= -4; }, 200);
  EXPECT_NEAR(frames, 61, 1);  // 4 units at 4 per second, from the second frame on
  EXPECT_EQ(rb.velocity(), Vec3(4, 0, 0));
  w.frames(1);
  // The return velocity is already set, so the block can be no lower than the one frame's travel
  // by which it passed the limit.
  EXPECT_GT(block.transform().position().x, -4.0f - 4.0f / 60 - 1e-4f);
}

TEST(VelocityMover, AKnockLeavesNoVelocityOffTheAxisAfterItsFrame) {
  TestWorld w;
  w.loadJson("knock", scene({object(1, "block", {}, {floatingBody(), box()}, {behaviour("cubemovehidari")}),
                             object(2, "ball", {0.2f, 1.6f, 0}, {floatingBody({{"mass", 3}}), sphere(0.5f)})}));
  auto& block = at(w.engine(), "block");
  auto& rb = *block.getComponent<engine::RigidBody>();
  // The ball falls at 12 units per second from y 1.6, so it meets the block a few frames into the
  // 40, long before the block could reach -4.
  at(w.engine(), "ball").getComponent<engine::RigidBody>()->setVelocity({0, -12, 3});
  float knockedY = 0;
  for (int frame = 0; frame < 40; ++frame) {
    w.frames(1);
    const Vec3 v = rb.velocity();
    EXPECT_EQ(v.y, 0.0f) << frame;
    EXPECT_EQ(v.z, 0.0f) << frame;
    EXPECT_EQ(std::fabs(v.x), 4.0f) << frame;
    // The displacement is tracked because the velocity checks alone would also pass if the ball
    // had missed.
    knockedY = std::max(knockedY, std::fabs(block.transform().position().y));
  }
  EXPECT_GT(knockedY, 0.001f) << "the ball should have knocked the block";
}

TEST(VelocityMover, ZyougeReadsSpeedAndLimitsEveryFrame) {
  TestWorld w;
  // Limits of 10 and -10 are too far away to be reached in the first frames, so any change of
  // velocity there comes from `speed`.
  loadBlock(w, "cubemovezyouge", {}, {{"topy", 10}, {"bottomy", -10}, {"speed", 3}});
  auto& block = at(w.engine(), "block");
  auto& rb = *block.getComponent<engine::RigidBody>();
  auto& mover = *block.getComponent<game::VelocityMover>();
  w.frames(10);
  EXPECT_EQ(rb.velocity(), Vec3(0, 3, 0));
  mover.speed = 6;
  w.frames(1);
  EXPECT_EQ(rb.velocity(), Vec3(0, 6, 0));
  mover.topy = 0.5f;  // already above: the first leg ends in the next frame
  // At speed 6 the block rises another 0.1 in this frame before the mover compares it with topy.
  w.frames(1);
  EXPECT_EQ(mover.ok, 1);
  EXPECT_EQ(rb.velocity(), Vec3(0, -6, 0));
  mover.bottomy = 0.4f;
  w.runUntil([&] { return mover.ok == 0; }, 60);
  EXPECT_LE(block.transform().position().y, 0.4f);
  // The frame that ends the return leg still carries the return velocity, so the upward one shows
  // only a frame later.
  w.frames(1);
  EXPECT_EQ(rb.velocity(), Vec3(0, 6, 0));
}

TEST(VelocityMover, WithoutARigidBodyTheObjectStaysWhereTheScenePutIt) {
  // The square mover is included because it drives a body as well and has to cope without one.
  for (const char* cls : {"cubemovemigi", "cubemoveseihoukei"}) {
    TestWorld w;
    loadBlock(w, cls, {1, 2, 3}, json::object(), false);
    w.frames(60);
    EXPECT_EQ(positionOf(w.engine(), "block"), Vec3(1, 2, 3)) << cls;
  }
}

// ------------------------------------------------------------------ position-step movers

struct StepCase {
  const char* cls;
  int axis;
  // `step` is the distance moved per frame, whatever the frame's length; `upper` and `lower` are
  // the positions at which the direction changes.
  float step, upper, lower;
};

class StepLegs : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLegs, StepsOutAndBackAtTheUpperLimitAndTurnsAfterTheLowerOne) {
  const StepCase& c = GetParam();
  TestWorld w;
  loadBlock(w, c.cls, {}, json::object(), false);
  auto& block = at(w.engine(), "block");
  float previous = 0, least = 1e9f, most = -1e9f;
  int ups = 0, downs = 0;
  bool wasDown = false;
  // The slowest case moves 0.07 per frame over a range of 10 and comes to its second upper turn at
  // about frame 360, so 500 frames cover two round trips' worth of turns.
  for (int frame = 1; frame <= 500; ++frame) {
    w.frames(1);
    const Vec3 p = block.transform().position();
    const float x = coord(p, c.axis);
    EXPECT_EQ(p, onAxis(c.axis, x)) << "only the mover's axis changes";
    const float d = x - previous;
    SCOPED_TRACE(std::string(c.cls) + " frame " + std::to_string(frame) + " at " + std::to_string(x));
    // Reaching the upper limit gives no net movement. With a step of 0.07 the mover goes from 4.97
    // to 5.04 and back to 4.97 within the frame. The threshold is far below the smallest step, so
    // an ordinary step never counts as standing still.
    if (std::fabs(d) < 1e-5f) {
      // The frame the upper limit was reached: out and back again.
      ASSERT_GE(x + c.step, c.upper - 1e-4f);
      ++ups;
    } else if (d > 0) {
      ASSERT_NEAR(d, c.step, 1e-4f);
      if (wasDown) {
        // `previous` is the position the last downward step left behind, and the turn upward is
        // allowed only once that is at or past the lower limit.
        ASSERT_LE(previous, c.lower);  // it only turns up below the lower limit
      }
      wasDown = false;
    } else {
      ASSERT_NEAR(d, -c.step, 1e-4f);
      // Only the first frame of a descent counts, so `downs` is the number of descents and not of
      // downward steps.
      if (!wasDown) ++downs;
      wasDown = true;
    }
    least = std::min(least, x);
    most = std::max(most, x);
    previous = x;
  }
  EXPECT_GE(ups, 2);
  EXPECT_GE(downs, 2);
  // The bound is strict because the step that reaches the upper limit is undone before the frame
  // ends.
  EXPECT_LT(most, c.upper);
  EXPECT_LE(least, c.lower);
  // The lower limit is passed by less than one step, since the turn waits for the next frame: from
  // 4.97, 143 steps of 0.07 end at -5.04.
  EXPECT_GT(least, c.lower - c.step - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Members, StepLegs,
                         ::testing::Values(StepCase{"cubemovenot", 0, 0.1f, 5, -5},
                                           StepCase{"cubemovenot2", 0, 0.07f, 5, -5},
                                           StepCase{"cubemovenottate", 1, 0.07f, 1.7f, -3},
                                           StepCase{"cubemoveupdown", 1, 0.1f, 3, -3},
                                           StepCase{"cubemovey", 1, 0.07f, 5, -5},
                                           StepCase{"cubemovey2", 1, 0.1f, 5, 0}),  // its own lower limit
                         [](const auto& info) { return std::string(info.param.cls); });

TEST(StepMover, NotFromJustBelowItsLimitStepsOutAndBackThenWalksDownToMinusFive) {
  TestWorld w;
  loadBlock(w, "cubemovenot", {4.95f, 0, 0}, json::object(), false);
  auto& block = at(w.engine(), "block");
  // The step to 5.05 reaches the limit of 5 and is taken back in the same frame, leaving 4.95.
  w.frames(1);
  EXPECT_NEAR(block.transform().position().x, 4.95f, 1e-5f);
  // After 99 steps the block is at -4.95, still short of the limit; the hundredth takes it to
  // -5.05.
  for (int n = 1; n <= 100; ++n) {
    w.frames(1);
    ASSERT_NEAR(block.transform().position().x, 4.95f - 0.1f * n, 1e-4f) << n;
  }
  EXPECT_LE(block.transform().position().x, -5.0f);
  // Having passed -5, the mover now steps up by 0.1, from -5.05 to -4.95.
  w.frames(1);
  EXPECT_NEAR(block.transform().position().x, -4.95f, 1e-4f);
}

TEST(StepMover, ReadsItsFieldsEveryFrame) {
  TestWorld w;
  loadBlock(w, "cubemovey", {}, json::object(), false);
  auto& block = at(w.engine(), "block");
  auto& mover = *block.getComponent<game::StepMover>();
  // Two frames give two steps of 0.07, as a step mover already moves in its first frame.
  w.frames(2);
  EXPECT_NEAR(block.transform().position().y, 0.14f, 1e-5f);
  mover.step = 0.2f;  // the field `ymove`
  w.frames(1);
  EXPECT_NEAR(block.transform().position().y, 0.34f, 1e-5f);
  mover.upper = 0.3f;  // the field `ymax`: reached, so out and back in the next frame
  // The step would lead from 0.34 to 0.54, past the new limit of 0.3, so it is undone and `ok`
  // changes to 1 for the way down.
  w.frames(1);
  EXPECT_NEAR(block.transform().position().y, 0.34f, 1e-5f);
  EXPECT_EQ(mover.ok, 1);
}

// ------------------------------------------------------------------ frame rate

TEST(Movers, AtThirtyFramesPerSecondAStepMoverGoesHalfAsFarAndAVelocityMoverAsFar) {
  for (double fps : {60.0, 30.0}) {
    testing_support::TestWorldOptions o;
    o.fps = fps;
    TestWorld w(std::move(o));
    // Starting at x 2, the slider ends near -2 and so stays clear of its turn at -4 during the
    // measured second.
    w.loadJson("rate", scene({object(1, "slider", {2, 0, 0}, {floatingBody(), box()}, {behaviour("cubemovehidari")}),
                              object(2, "stepper", {0, 0, 5}, {box()},
                                     {behaviour("cubemovenot", {{"movemaxpos", 100}})})}));
    // The first frame only gives the slider its velocity, so distances are measured from the end
    // of it.
    w.frames(1);
    const float slider = positionOf(w.engine(), "slider").x, stepper = positionOf(w.engine(), "stepper").x;
    w.frames(static_cast<int>(fps));  // one second
    EXPECT_NEAR(positionOf(w.engine(), "slider").x - slider, -4.0f, 1e-3f) << fps;
    // The stepper covers 60 steps of 0.1, or 6 units, at 60 frames per second and 3 units at 30.
    // The raised movemaxpos keeps the 6 units from being cut off at the usual limit of 5.
    EXPECT_NEAR(positionOf(w.engine(), "stepper").x - stepper, 0.1f * static_cast<float>(fps), 1e-3f) << fps;
  }
}

// ------------------------------------------------------------------ square mover

struct SquareCase {
  const char* what;
  Vec3 start;
  Vec3 velocity;  // after the first frame
  Vec3 position;  // after the first frame
};

class SquareTurns : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareTurns, TheLastTestThatHoldsWinsAndTheCornersTurnOntoTheSquare) {
  const SquareCase& c = GetParam();
  TestWorld w;
  loadBlock(w, "cubemoveseihoukei", c.start);
  w.frames(1);
  EXPECT_EQ(at(w.engine(), "block").getComponent<engine::RigidBody>()->velocity(), c.velocity);
  // The position can be compared exactly because the new velocity has not moved the block yet; a
  // difference from the start is a corner correction, as from z -5.02 to -5, with x and y kept.
  EXPECT_EQ(positionOf(w.engine(), "block"), c.position);
}

// Where several tests hold, the later one decides. At the origin both halves hold and the back one
// wins with -4 in x; at x 5, z 2 the front half holds too, but the edge sends the block along -z.
INSTANTIATE_TEST_SUITE_P(
    Positions, SquareTurns,
    ::testing::Values(SquareCase{"front_half", {0, 0, 2}, {4, 0, 0}, {0, 0, 2}},
                      SquareCase{"middle_both_halves_hold", {0, 0, 0}, {-4, 0, 0}, {0, 0, 0}},
                      SquareCase{"right_edge", {5, 0, 2}, {0, 0, -4}, {5, 0, 2}},
                      SquareCase{"back_half", {0, 0, -2}, {-4, 0, 0}, {0, 0, -2}},
                      SquareCase{"left_edge", {-5, 0, -2}, {0, 0, 4}, {-5, 0, -2}},
                      SquareCase{"outside_keeps_the_start_velocity", {6, 0, 6}, {1, 0, 0}, {6, 0, 6}},
                      SquareCase{"corner_right_back", {5, 0, -5}, {-4, 0, 0}, {5, 0, -5}},
                      SquareCase{"past_corner_right_back", {5.03f, 1, -5.02f}, {-4, 0, 0}, {5.03f, 1, -5}},
                      SquareCase{"corner_left_front", {-5, 0, 5}, {4, 0, 0}, {-5, 0, 5}},
                      SquareCase{"past_corner_left_front", {-5.03f, 1, 5.02f}, {4, 0, 0}, {-5.03f, 1, 5}}),
    [](const auto& info) { return std::string(info.param.what); });

class SquareLoop : public ::testing::TestWithParam<Vec3> {};

TEST_P(SquareLoop, StartedOnOrInsideTheSquareItCirclesItsEdgeForTwoMinutes) {
  TestWorld w;
  loadBlock(w, "cubemoveseihoukei", GetParam());
  auto& block = at(w.engine(), "block");
  float worst = 0;
  float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
  // At 60 frames per second, 7200 frames are two minutes. A lap of 40 units at speed 4 takes ten
  // seconds, so about eleven laps follow the first 600 frames.
  for (int frame = 1; frame <= 7200; ++frame) {
    w.frames(1);
    const Vec3 p = block.transform().position();
    // The distance is tracked from the first frame, so leaving the square on the way to the edge
    // would fail as well.
    worst = std::max({worst, std::fabs(p.x), std::fabs(p.z)});
    if (frame > 600) {  // once on the edge: every side is visited
      xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
      zMin = std::min(zMin, p.z), zMax = std::max(zMax, p.z);
    }
  }
  // One frame's travel past the edge is allowed: 5 + 4 / 60 is just under 5.067. Overshoot that
  // grew from lap to lap would break the bound.
  EXPECT_LE(worst, 5.067f);
  EXPECT_LT(xMin, -4.99f);
  EXPECT_GT(xMax, 4.99f);
  EXPECT_LT(zMin, -4.99f);
  EXPECT_GT(zMax, 4.99f);
}

// The starts cover the middle, two points inside, two edge midpoints and the four corners, where
// two edges meet and the choice of direction matters.
INSTANTIATE_TEST_SUITE_P(Starts, SquareLoop,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{2, 0, 3}, Vec3{-3, 0, -4}, Vec3{-5, 0, 0},
                                           Vec3{5, 0, 5}, Vec3{5, 0, -5}, Vec3{-5, 0, 5}, Vec3{-5, 0, -5},
                                           Vec3{0, 0, -5}));

}  // namespace
