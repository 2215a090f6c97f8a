// Every stage prop is registered under its exact class name with its fields,
// private ones included, in declaration order and with their defaults.
#include <gtest/gtest.h>

#include "engine/core/FieldValue.h"
#include "engine/core/Registry.h"

namespace {

using nlohmann::json;

// One expected registration. The fields are an array of pairs because a nlohmann::json object
// sorts its keys, which would lose the declaration order being tested.
struct PropClass {
  const char* name;
  json fields;  // [[name, default], ...] in declaration order
};

class PropRegistration : public ::testing::TestWithParam<PropClass> {};

TEST_P(PropRegistration, FieldsInOrderWithTheirDefaults) {
  const PropClass& c = GetParam();
  // Creates a fresh instance through the registry, so the values compared below are those a new
  // object really holds.
  std::unique_ptr<engine::Behaviour> b = engine::Registry::global().create(c.name);
  ASSERT_NE(b, nullptr) << c.name << " is not registered";
  EXPECT_EQ(b->typeName(), c.name);
  // Has to start as an array: for a class without fields nothing is pushed, and a null value would
  // not equal the expected [].
  json fields = json::array();
  for (const engine::FieldInfo& f : b->classInfo().fields) fields.push_back({f.name, engine::dumpField(f, *b)});
  // Arrays compare element by element, so a missing, extra or reordered field fails. Numbers
  // compare by value across integer and float, so an expected 3 matches 3.0.
  EXPECT_EQ(fields, c.fields);
}

const json kLegFlagAndBody = json::parse(R"([["ok", 0], ["rb", null]])");

// Each row becomes a test of its own, with the class name as its suffix. GoogleTest needs these
// suffixes to be unique, so a class may be listed only once. A new row lists its fields in
// declaration order, or json::array() when it has none.
INSTANTIATE_TEST_SUITE_P(
    Props, PropRegistration,
    ::testing::Values(
        PropClass{"cubemovehidari", kLegFlagAndBody}, PropClass{"cubemovemigi", kLegFlagAndBody},
        PropClass{"cubemoveshita", kLegFlagAndBody}, PropClass{"cubemuvetateue", kLegFlagAndBody},
        PropClass{"cubemoveuey", kLegFlagAndBody},
        PropClass{"cubemovezyouge",
                  json::parse(R"([["ok", 0], ["rb", null], ["topy", 3], ["bottomy", -3], ["speed", 3]])")},
        PropClass{"cubemoveseihoukei", kLegFlagAndBody},
        PropClass{"cubemovenot", json::parse(R"([["ok", 0], ["movespeedx", 0.1], ["movemaxpos", 5]])")},
        PropClass{"cubemovenot2", json::parse(R"([["ok", 0], ["xmove", 0.07], ["xmax", 5]])")},
        PropClass{"cubemovenottate", json::parse(R"([["ok", 0]])")},
        PropClass{"cubemoveupdown", json::parse(R"([["ok", 0], ["movespeedy", 0.1], ["movemaxpos", 3]])")},
        PropClass{"cubemovey", json::parse(R"([["ok", 0], ["ymove", 0.07], ["ymax", 5]])")},
        PropClass{"cubemovey2",
                  json::parse(R"([["ok", 0], ["movespeedy", 0.1], ["movemaxpos", 5], ["moveminpos", 0]])")},
        PropClass{"rorate", json::parse(R"([["y", 0]])")},
        PropClass{"rotatemawaru", json::parse(R"([["y", 0], ["yplus", 0.5]])")},
        PropClass{"rotatemawaru1", json::parse(R"([["y", 0], ["yplus", 0.5], ["xrotation", 0], ["zrotation", 0]])")},
        PropClass{"rotatesyoki", json::parse(R"([["rotateAngle", 0], ["rotateSpeed", 0]])")},
        PropClass{"rotatecubexy", json::parse(R"([["plusx", 0], ["plusy", 0], ["plusz", 0], ["rotateAngle", 0],
                                                 ["rotateSpeed", 0]])")},
        PropClass{"movedoncube", json::array()},
        PropClass{"sound_cube",
                  json::parse(R"([["audioClip1", null], ["audioClip2", null], ["audioSource", null], ["timer", 0]])")},
        PropClass{"cubealpha", json::parse(R"([["myCube", null], ["alpha", 0], ["updateok", 0]])")},
        PropClass{"ground_water1", json::array()}, PropClass{"ground_water2", json::array()},
        PropClass{"rising_particle1", json::array()}, PropClass{"rising_particle2", json::array()}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above compares fields only, so this method needs its own check. "Updateok" differs
// from the field "updateok" just in its capital. The filter PropRegistration.* selects this test
// alone, as the table's tests carry the prefix Props/.
TEST(PropRegistration, TheInvisibleCubeDeclaresItsUnusedOperation) {
  const engine::ClassInfo* info = engine::Registry::global().findClass("cubealpha");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->hasMethod("Updateok"));
}

}  // namespace
