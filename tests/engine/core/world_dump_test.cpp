// The world dump's picture of each object's pose: world position, world
// rotation as Euler degrees read back in [0, 360), and local scale.
#include <gtest/gtest.h>

#include "engine/core/WorldDump.h"
#include "tests_support/TestWorld.h"

namespace {

using nlohmann::json;

json entry(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

TEST(WorldDump, ObjectsShowWorldRotationInRangeAndLocalScale) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects",
                    {{{"id", 1}, {"name", "rig"}, {"rotation", {0, -90, 0}}, {"scale", {0.5, 0.5, 0.5}}},
                     {{"id", 2}, {"name", "arm"}, {"parent", 1}, {"rotation", {0, 0, -30}}, {"scale", {2, 3, 0}}}}}});
  json d = engine::dumpWorld(w.engine());
  json rig = entry(d, "rig"), arm = entry(d, "rig/arm");
  ASSERT_TRUE(rig.is_object());
  ASSERT_TRUE(arm.is_object());
  // -90 about y reads back as 270; the child adds its roll to the parent's yaw.
  EXPECT_NEAR(rig["rotation"][0].get<double>(), 0, 1e-3);
  EXPECT_NEAR(rig["rotation"][1].get<double>(), 270, 1e-3);
  EXPECT_NEAR(rig["rotation"][2].get<double>(), 0, 1e-3);
  EXPECT_NEAR(arm["rotation"][1].get<double>(), 270, 1e-3);
  EXPECT_NEAR(arm["rotation"][2].get<double>(), 330, 1e-3);
  for (const json& e : {rig, arm})
    for (const json& a : e["rotation"]) {
      EXPECT_GE(a.get<double>(), 0);
      EXPECT_LT(a.get<double>(), 360);
    }
  // Scale is the object's own, not the product up the hierarchy; a zero stays zero.
  EXPECT_EQ(rig["scale"], json({0.5, 0.5, 0.5}));
  EXPECT_EQ(arm["scale"], json({2, 3, 0}));
}

}  // namespace
