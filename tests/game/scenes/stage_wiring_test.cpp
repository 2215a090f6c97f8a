// Every generated stage scene loads and is wired the way its behaviours
// expect: the controller's cubes, screens and confetti, the launcher's fall
// zone and ball template, the camera rig and the pause menu; and the stage
// table behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"

namespace scenes_test {
namespace {

using engine::GameObject;

/// The block texture a cube of this scale wears: its x : y proportion as the
/// block-texture rule reduces it (scales times 10 in single precision, floored),
/// "" for a proportion without one.
std::string blockTextureFor(engine::Vec3 scale) {
  int x = static_cast<int>(std::floor(scale.x * 10.0f)), y = static_cast<int>(std::floor(scale.y * 10.0f));
  int a = std::max(x, y), b = std::min(x, y);
  while (b != 0) {
    int r = a % b;
    a = b;
    b = r;
  }
  if (a <= 0) return "";
  x /= a;
  y /= a;
  if (x == 1 && y >= 1 && y <= 10) return "Textures/block_1-" + std::to_string(y);
  if (y == 1 && x >= 2 && x <= 10) return "Textures/block_" + std::to_string(x) + "-1";
  return "";
}

class StageScene : public ::testing::TestWithParam<int> {
 protected:
  const StageEntry& entry() const {
    const StageEntry* s = stageEntry(GetParam());
    if (!s) throw std::runtime_error("no stage table row " + std::to_string(GetParam() + 1));
    return *s;
  }
};

TEST_P(StageScene, ControllerCubesAndScreensAreWired) {
  const StageEntry& s = entry();
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow(s.scene));
  // The cubes take their block textures in their start steps.
  world->frames(1);

  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s.controller));
  ASSERT_NE(ctl, nullptr) << s.scene << ": no " << s.controller;
  EXPECT_EQ(ctl->member().cubes, s.cubes);
  EXPECT_EQ(ctl->member().edition == game::Edition::First ? "first" : "second", s.edition);
  ASSERT_EQ(ctl->cubes.size(), static_cast<size_t>(s.cubes));

  // Cube K: set, tagged "fall" + K, a dynamic body with a solid box, standing on the table.
  for (int k = 1; k <= s.cubes; ++k) {
    GameObject* cube = ctl->cubes[static_cast<size_t>(k - 1)].fall.get();
    ASSERT_NE(cube, nullptr) << s.scene << ": fall" << k << " not set";
    EXPECT_EQ(cube->tag(), "fall" + std::to_string(k)) << s.scene;
    auto* body = cube->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr) << s.scene << ": fall" << k << " has no rigid body";
    EXPECT_FALSE(body->isKinematic());
    auto* box = cube->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << s.scene << ": fall" << k;
    EXPECT_FALSE(box->isTrigger());
    EXPECT_GT(cube->transform().position().y, 0.0f) << s.scene << ": fall" << k;
    // Proportions 1×1 to 1×10 and 2×1 to 10×1, each drawn with its own texture
    // once the cube has started.
    const std::string texture = blockTextureFor(cube->transform().localScale());
    EXPECT_FALSE(texture.empty()) << s.scene << ": fall" << k << " has no block proportion";
    auto* mesh = cube->getComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr) << s.scene << ": fall" << k;
    EXPECT_EQ(mesh->sharedMaterial().mainTexture().path, texture) << s.scene << ": fall" << k;
  }
  // No other cube carries a cube tag the controller would count or miss.
  for (int k = s.cubes + 1; k <= 51; ++k) EXPECT_TRUE(e.findAllWithTag("fall" + std::to_string(k)).empty());
  for (int k = 1; k <= s.cubes; ++k) EXPECT_EQ(e.findAllWithTag("fall" + std::to_string(k)).size(), 1u);

  // The fall zone is a trigger well below the table, wider than anything can fly.
  GameObject& zone = ctl->gameObject();
  auto* trigger = zone.getComponent<engine::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  EXPECT_LT(zone.transform().position().y + zone.transform().lossyScale().y / 2, -1.0f);
  EXPECT_GE(zone.transform().lossyScale().x, 400.0f);
  EXPECT_GE(zone.transform().lossyScale().z, 400.0f);

  // The screens start hidden; the game-over screen is the object "gameover".
  GameObject* clear = ctl->gameclear.get();
  GameObject* over = ctl->gameover.get();
  ASSERT_NE(clear, nullptr);
  ASSERT_NE(over, nullptr);
  EXPECT_FALSE(clear->activeSelf());
  EXPECT_FALSE(over->activeSelf());
  EXPECT_EQ(over->name(), "gameover");
  EXPECT_EQ(clear->name(), "gameclear");
  EXPECT_NE(e.findPath("gameclear/Panel1/CLEAR/point"), nullptr) << "the skin-point button is found by its path";
  EXPECT_NE(findAny(e, "skintextclear"), nullptr);
  EXPECT_NE(behaviourOf(*over, "AD_bannar"), nullptr) << "the game-over banner sits on the game-over screen";

  GameObject* confetti = ctl->Confetti.get();
  ASSERT_NE(confetti, nullptr);
  EXPECT_TRUE(confetti->isTemplate());
}

TEST_P(StageScene, LauncherCameraAndPauseAreWired) {
  const StageEntry& s = entry();
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow(s.scene));

  GameObject* launcherObject = e.find("scorecamera");
  ASSERT_NE(launcherObject, nullptr);
  auto* launcher = launcherObject->getComponent<game::scorecamera>();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->score, s.balls);
  EXPECT_NE(launcher->scoreText.get(), nullptr);
  EXPECT_NE(launcher->audioSource.get(), nullptr);
  EXPECT_FALSE(launcher->audioClip1.empty());
  // "tamazero" goes to the object that carries the controller.
  ASSERT_NE(launcher->collider.get(), nullptr);
  EXPECT_NE(behaviourOf(*launcher->collider.get(), s.controller), nullptr);

  GameObject* ball = launcher->ball.get();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->isTemplate());
  EXPECT_EQ(ball->tag(), "ball");
  ASSERT_NE(ball->getComponent<engine::SphereCollider>(), nullptr);
  auto* ballBody = ball->getComponent<engine::RigidBody>();
  ASSERT_NE(ballBody, nullptr);
  EXPECT_TRUE(ballBody->settings().continuous);

  GameObject* cam = e.find("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->tag(), "MainCamera");
  EXPECT_NE(cam->getComponent<engine::Camera>(), nullptr);
  ASSERT_NE(cam->parent(), nullptr);
  EXPECT_EQ(cam->parent()->name(), "CameraAxis");
  EXPECT_NE(behaviourOf(*cam->parent(), "ObservationCamera"), nullptr);
  EXPECT_EQ(e.find("CameraAxis"), cam->parent());

  GameObject* pauseObj = e.find("PauseCanvasObj");
  ASSERT_NE(pauseObj, nullptr);
  EXPECT_NE(behaviourOf(*pauseObj, "pause"), nullptr);
  GameObject* pauseCanvas = pauseObj->findChild("PauseCanvas");
  ASSERT_NE(pauseCanvas, nullptr);
  EXPECT_FALSE(pauseCanvas->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageScene, ::testing::Range(0, 180), stageTestName);

TEST(StageTable, OneHundredAndEightyStagesInOrderWithCubeCountsThatNeverFall) {
  const auto& stages = stageEntries();
  ASSERT_EQ(stages.size(), 180u);
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i].scene, "shot" + std::to_string(i + 1));
    EXPECT_GE(stages[i].cubes, 1);
    EXPECT_LE(stages[i].cubes, 50);
    EXPECT_GE(stages[i].balls, 1);
    if (i) {
      EXPECT_GE(stages[i].cubes, stages[i - 1].cubes) << stages[i].scene;
    }
  }
  EXPECT_EQ(stages.front().cubes, 1);
  EXPECT_EQ(stages.back().cubes, 50);
}

TEST(StageTable, EveryControllerClassRefereesAtLeastOneStage) {
  engine::Registry::global();  // the controller classes register with the registry
  std::set<std::string> used;
  for (const StageEntry& s : stageEntries()) {
    const game::StageClass* cls = game::findStageClass(s.controller);
    ASSERT_NE(cls, nullptr) << s.scene << " names " << s.controller;
    EXPECT_EQ(cls->row.cubes, s.cubes) << s.scene;
    used.insert(s.controller);
  }
  ASSERT_EQ(game::stageClasses().size(), 100u);
  for (const game::StageClass* cls : game::stageClasses()) EXPECT_TRUE(used.count(cls->row.name)) << cls->row.name;
}

TEST(StageTable, GeneratorLeftNothingOutOfARegisteredClass) {
  // Classes and component types not yet written are left out of the scenes
  // on purpose; a field or handler missing from a class that exists is a
  // scene that no longer matches its class.
  nlohmann::json report = generatedJson("scenegen-report.json");
  EXPECT_TRUE(report.at("mismatches").empty()) << report.dump(1);
}

}  // namespace
}  // namespace scenes_test
