// Bad physics and camera members are refused at load, naming the file and the
// JSON path of the member.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using testing_support::TestWorld;

namespace {

struct BadCase {
  const char* name;
  // Added to the object after a default RigidBody, so it has index 1 in the components array.
  json component;
  const char* where;    // JSON path of the bad member
  const char* message;
};

class BadComponent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadComponent, IsRefusedWithFileAndPath) {
  const BadCase& c = GetParam();
  TestWorld w;
  // A valid scene is made active first, so that the end of the test can tell whether the refused
  // load disturbed it.
  w.loadJson("good", {{"objects", {table()}}});
  w.addScene("bad", {{"objects", {table(), object(2, "thing", {0, 1, 0}, json::array({rigidBody(), c.component}))}}});
  try {
    w->loadSceneNow("bad");
    FAIL() << "the scene was accepted";
  } catch (const engine::SceneError& e) {
    // The table is objects[0] and the bad object objects[1]. An empty where means the error
    // belongs to the component as a whole, so no dot follows; "size[1]" gives
    // objects[1].components[1].size[1].
    std::string path = std::string("objects[1].components[1]") + (*c.where ? "." : "") + c.where;
    std::string expected = w->catalogue().fileOf("bad") + ": " + path + ": " + c.message;
    // Only the beginning is compared, which leaves the message free to carry further detail after
    // the expected text.
    EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
  }
  EXPECT_EQ(w->activeSceneName(), "good");
}

// Members the helpers cannot produce, such as a misspelt name, are written as raw JSON. The value
// 1e39 is finite as a double but exceeds the largest float, about 3.4e38, so it must be refused as
// non-finite.
INSTANTIATE_TEST_SUITE_P(
    Members, BadComponent,
    ::testing::Values(
        BadCase{"negative_size", box({1, -1, 1}), "size[1]", "must be greater than 0"},
        BadCase{"zero_size", box({0, 1, 1}), "size[0]", "must be greater than 0"},
        BadCase{"huge_size", {{"type", "BoxCollider"}, {"size", {1, 1e39, 1}}}, "size[1]", "expected a finite number"},
        BadCase{"negative_radius", sphere(-0.5f), "radius", "must be greater than 0"},
        BadCase{"negative_mass", rigidBody({{"mass", -1}}), "mass", "must not be negative"},
        BadCase{"massless_dynamic", rigidBody({{"mass", 0}}), "mass", "a dynamic body needs a mass greater than 0"},
        BadCase{"negative_friction", rigidBody({{"friction", -0.1}}), "friction", "must not be negative"},
        BadCase{"short_freeze", rigidBody({{"freezeRotation", {true, false}}}), "freezeRotation", "expected [x, y, z]"},
        BadCase{"unknown_box_member", {{"type", "BoxCollider"}, {"sise", {1, 1, 1}}}, "", "unknown member 'sise'"},
        BadCase{"unknown_body_member", rigidBody({{"drag", 1}}), "", "unknown member 'drag'"},
        BadCase{"camera_fov", {{"type", "Camera"}, {"fov", 0}}, "fov", "must be between 0 and 180 degrees"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the massless_dynamic case: mass 0 is refused for a dynamic body, yet the same
// value has to load once the body is kinematic.
TEST(GoodComponents, KinematicBodyMayBeMassless) {
  TestWorld w;
  EXPECT_NO_THROW(w.loadJson("ok", {{"objects", {object(1, "mover", {0, 0, 0},
                                                        json::array({rigidBody({{"mass", 0}, {"kinematic", true}}),
                                                                     box({1, 1, 1})}))}}}));
}

}  // namespace
