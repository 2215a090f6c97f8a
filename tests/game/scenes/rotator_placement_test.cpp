// The two rotators that no stage carries: the tumbler on the title's loading
// cube, turning from the frame the loading screen shows it, and the growing
// flat spinner in the developer scene "tools" only, where a run reaches it
// with `--scene tools`; it never stops growing, so it would cover a player's
// view anywhere else.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/Rotators.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using nlohmann::json;

TEST(RotatorPlacement, TheLoadingCubeTumblesEightyDegreesASecondOnceShown) {
  json doc = generatedJson("title.json");
  for (const json& o : doc["objects"])
    if (o["name"] == "loadingcube") {
      EXPECT_FALSE(o.value("active", true)) << "shown by the loading screen";
    }

  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(1);
  GameObject* cube = e.find("loadingcube");
  ASSERT_NE(cube, nullptr) << "shown at the first frame";
  auto* tumbler = cube->getComponent<game::rotatesyoki>();
  ASSERT_NE(tumbler, nullptr);
  world->frames(1);  // shown during the first frame, it starts in the next
  EXPECT_EQ(tumbler->rotateSpeed, 80);
  const float before = tumbler->rotateAngle;
  EXPECT_NEAR(before, 80.0f / 60, 1e-4f);
  world->frames(30);  // half a second
  EXPECT_NEAR(tumbler->rotateAngle - before, 40, 0.01f);
  const engine::Vec3 r = cube->transform().eulerAngles();
  for (float a : {r.x, r.y, r.z}) EXPECT_NEAR(a, tumbler->rotateAngle, 0.01f);
  EXPECT_NEAR(cube->transform().position().x, 2.4107f, 1e-4f) << "it turns where the loading screen put it";
  EXPECT_NEAR(cube->transform().position().y, -4.2857f, 1e-4f);
}

TEST(RotatorPlacement, TheGrowingSpinnerIsAVisibleObjectOfTheToolsSceneOnly) {
  json catalogue = generatedJson("catalogue.json");
  std::vector<std::string> carriers;
  for (const json& entry : catalogue["scenes"]) {
    json doc = generatedJson(entry["file"]);
    for (const json& o : doc["objects"])
      for (const json& b : o.value("behaviours", json::array()))
        if (b["class"] == "rotatecubexy") carriers.push_back(entry["name"].get<std::string>() + ":" + o["name"].get<std::string>());
  }
  EXPECT_EQ(carriers, (std::vector<std::string>{"tools:spinner"}));

  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("tools");
  GameObject* spinner = e.findPath("spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->activeInHierarchy());
  EXPECT_NE(spinner->getComponent<engine::MeshRenderer>(), nullptr);
  ASSERT_NE(spinner->getComponent<game::rotatecubexy>(), nullptr);
  const engine::Vec3 start = spinner->transform().position();
  world->frames(10);
  const engine::Vec3 s = spinner->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 10);
  EXPECT_FLOAT_EQ(s.y, 10);
  EXPECT_EQ(s.z, 0);
  EXPECT_NEAR(spinner->transform().position().z - start.z, 0.55f, 1e-4f);
  EXPECT_NEAR(spinner->transform().eulerAngles().z, 100, 1e-2f);
  // Behind the table (its far edge at z 8), so it never sweeps the cubes or the muzzle.
  EXPECT_GT(start.z, 8);
}

TEST(RotatorPlacement, NeitherRotatorIsLeftPendingByTheGenerator) {
  json pending = generatedJson("scenegen-report.json")["pending"];
  for (const char* cls : {"rotatesyoki", "rotatecubexy"})
    EXPECT_FALSE(pending.contains(std::string("class ") + cls)) << cls;
}

}  // namespace
}  // namespace scenes_test
