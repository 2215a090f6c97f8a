// The rotators that no stage carries: the tumbler on the title's loading
// cube, turning from the frame after the loading screen shows it.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "game/play/Rotators.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using nlohmann::json;

TEST(RotatorPlacement, TheLoadingCubeTumblesEightyDegreesASecondOnceShown) {
  json doc = generatedJson("title.json");
  for (const json& o : doc["objects"])
    if (o["name"] == "loadingcube") EXPECT_FALSE(o.value("active", true)) << "shown by the loading screen";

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

TEST(RotatorPlacement, NoneIsLeftPendingByTheGenerator) {
  json pending = generatedJson("scenegen-report.json")["pending"];
  for (const char* cls : {"rotatesyoki"})
    EXPECT_FALSE(pending.contains(std::string("class ") + cls)) << cls;
}

}  // namespace
}  // namespace scenes_test
