// The rotators: yaw spinners add a fixed step per frame and never wrap their
// angle; the tumbler turns 80 degrees per second on all three axes whatever
// the frame rate; the growing flat spinner grows, slides and rolls for ever.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/WorldDump.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/play/Rotators.h"
#include "props_support.h"
#include "tests_support/TestWorld.h"

using namespace props_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// With the default empty component list the bar has no collider or body, so its pose changes
// through the behaviour alone.
void loadSpinner(TestWorld& w, const std::string& cls, json fields = json::object(), json components = json::array()) {
  // A table row that writes {} for its fields yields a null json rather than an empty object; it
  // is replaced here so that behaviour() receives an object either way.
  if (fields.is_null()) fields = json::object();
  w.loadJson("spin", scene({object(1, "bar", {0, 2, 0}, std::move(components), {behaviour(cls, std::move(fields))})}));
}

// Compares each angle on the circle, so whole turns do not matter: 400 against 40 differs by 360,
// which fmod reduces to 0.
void expectEuler(const engine::GameObject& o, Vec3 expected, float tol = 1e-3f) {
  const Vec3 e = o.transform().eulerAngles();
  auto near = [tol](float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    // Takes the shorter way round: 359.9995 against 0 gives 0.0005 and passes. A NaN angle fails,
    // because its comparison with the tolerance is false.
    return std::min(d, 360.0f - d) < tol;
  };
  EXPECT_TRUE(near(e.x, expected.x) && near(e.y, expected.y) && near(e.z, expected.z))
      << "(" << e.x << ", " << e.y << ", " << e.z << "), expected (" << expected.x << ", " << expected.y << ", "
      << expected.z << ")";
}

// Holds the start values and the expected result of one run. A field left out of the start values
// keeps the default of its class.
struct SpinCase {
  const char* what;
  const char* cls;
  json fields;
  int frames;
  float y;       // the field afterwards
  Vec3 angles;   // the rotation afterwards
};

class Spinners : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spinners, AddTheirStepEveryFrameAndShowTheAngles) {
  const SpinCase& c = GetParam();
  TestWorld w;
  loadSpinner(w, c.cls, c.fields);
  auto& bar = at(w.engine(), "bar");
  w.frames(c.frames);
  // Looked up through the shared type Spinner, so one test serves the different classes in the
  // table. Steps such as 0.5 are exact in a float, so hundreds of additions leave no rounding
  // error here.
  EXPECT_FLOAT_EQ(bar.getComponent<game::Spinner>()->y, c.y);
  expectEuler(bar, c.angles);
  EXPECT_EQ(bar.transform().position(), Vec3(0, 2, 0));
}

// The expected y is the start plus frames times step: 90 + 180 * 0.5 = 180, and 10 + 10 * -2 =
// -10, which shows as 350 degrees. After 800 frames the field holds 400 while the rotation reads
// 40.
INSTANTIATE_TEST_SUITE_P(
    Members, Spinners,
    ::testing::Values(SpinCase{"rorate_first_frame", "rorate", {{"y", 90}}, 1, 90.5f, {0, 90.5f, 0}},
                      SpinCase{"rorate_frame_180", "rorate", {{"y", 90}}, 180, 180, {0, 180, 0}},
                      SpinCase{"rorate_never_wraps", "rorate", {}, 800, 400, {0, 40, 0}},
                      SpinCase{"mawaru_default_step", "rotatemawaru", {}, 60, 30, {0, 30, 0}},
                      SpinCase{"mawaru_own_step", "rotatemawaru", {{"y", 10}, {"yplus", -2}}, 10, -10, {0, 350, 0}},
                      SpinCase{"mawaru1_tilted", "rotatemawaru1", {{"xrotation", 30}, {"yplus", 3}}, 20, 60,
                               {30, 60, 0}},
                      SpinCase{"mawaru1_rolled", "rotatemawaru1", {{"zrotation", 45}}, 2, 1, {0, 1, 45}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Spinners, Mawaru1SpinsAboutTheWorldVerticalWhileKeepingItsThirtyDegreeTilt) {
  TestWorld w;
  loadSpinner(w, "rotatemawaru1", {{"xrotation", 30}, {"yplus", 7}});
  auto& bar = at(w.engine(), "bar");
  float previousHeading = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    w.frames(1);
    const Vec3 up = bar.transform().up();
    // The angle between the local up and the vertical is the tilt. The clamp matters because
    // rounding can push up.y just past 1, where acos returns NaN.
    ASSERT_NEAR(std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f, 30.0f, 1e-2f) << frame;
    // The tilt leans the local up towards the yaw's heading, which turns by the step.
    const float heading = std::atan2(up.x, up.z) * 180.0f / 3.14159265f;
    // The first frame has no earlier heading to compare with.
    if (frame > 1) {
      // atan2 jumps from 180 to -180, so the difference is brought into 0 to 360 first: from 178
      // to -175 it is -353, plus 720 is 367, and fmod leaves 7.
      float turned = std::fmod(heading - previousHeading + 720.0f, 360.0f);
      ASSERT_NEAR(turned, 7.0f, 1e-2f) << frame;
    }
    previousHeading = heading;
  }
}

class Tumbler : public ::testing::TestWithParam<double> {};

TEST_P(Tumbler, TurnsEightyDegreesOnAllThreeAxesInOneSecond) {
  testing_support::TestWorldOptions o;
  o.fps = GetParam();
  TestWorld w(std::move(o));
  loadSpinner(w, "rotatesyoki");
  auto& cube = at(w.engine(), "bar");
  auto& tumbler = *cube.getComponent<game::rotatesyoki>();
  // Running as many frames as the rate makes one second, so 30 steps of about 2.67 degrees and 144
  // steps of about 0.56 must reach the same 80.
  w.frames(static_cast<int>(GetParam()));
  EXPECT_NEAR(tumbler.rotateAngle, 80.0f, 1e-3f);
  EXPECT_EQ(tumbler.rotateSpeed, 80);
  // Looser than the check on the field: close to a pitch of 90 degrees, reading Euler angles back
  // from a rotation magnifies rounding errors.
  expectEuler(cube, {80, 80, 80}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Tumbler, ::testing::Values(30.0, 60.0, 144.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

TEST(GrowingSpinner, AfterTenFramesItIsTenByTenFlatMovedAlongZAndRolledAHundredDegrees) {
  TestWorld w;
  loadSpinner(w, "rotatecubexy");
  auto& sheet = at(w.engine(), "bar");
  w.frames(10);
  EXPECT_EQ(sheet.transform().localScale(), Vec3(10, 10, 0));
  // The slide grows by 0.01 each frame, so ten frames add 0.01 * (1 + 2 + ... + 10) = 0.55.
  EXPECT_NEAR(sheet.transform().position().z, 0.55f, 1e-5f);
  EXPECT_FLOAT_EQ(sheet.transform().position().y, 2.0f);
  expectEuler(sheet, {0, 0, 100});
  EXPECT_EQ(sheet.getComponent<game::rotatecubexy>()->rotateSpeed, 80);
}

// The sheet has a scale of zero along z, so its box has no thickness, and it grows across a table
// and a loose cube. Both moving poses are checked in each frame, so a failure names the first bad
// one.
TEST(GrowingSpinner, SixHundredFramesOnABoxColliderKeepAFinitePose) {
  TestWorld w;
  w.loadJson("grow", scene({object(1, "sheet", {0, 2, 0}, {box()}, {behaviour("rotatecubexy")}),
                            object(2, "table", {0, -0.5f, 0}, {box({20, 1, 20})}),
                            object(3, "cube", {0, 0.5f, 0}, {rigidBody(), box()})}));
  auto& sheet = at(w.engine(), "sheet");
  for (int frame = 1; frame <= 600; ++frame) {
    w.frames(1);
    const Vec3 p = sheet.transform().position();
    ASSERT_TRUE(engine::isFinite(p)) << frame;
    ASSERT_TRUE(engine::isFinite(positionOf(w.engine(), "cube"))) << frame;
  }
  EXPECT_EQ(sheet.transform().localScale(), Vec3(600, 600, 0));
  // The same growing slide summed over 600 frames, about 1803 units; the tolerance allows for
  // float rounding over that many additions.
  EXPECT_NEAR(sheet.transform().position().z, 0.01f * 600 * 601 / 2, 0.5f);
  EXPECT_TRUE(engine::physicsWorld(w.engine()).contains(sheet)) << "the flat sheet stays a collider";
  EXPECT_FALSE(w->log().contains("non-finite")) << engine::dumpWorld(w.engine())["log"].dump();
}

}  // namespace
