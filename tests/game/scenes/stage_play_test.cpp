// Playing the generated stages with scripted taps. A ball thrown from the
// camera at the middle of the screen reaches the structure and knocks cubes
// into the fall zone; a player who aims each ball at the lowest block still
// standing on the table or on a moving platform, allowing for the ball's drop
// and leading a moving block, and who turns the camera towards a block it
// cannot see on the screen, clears every stage with the balls it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/ObservationCamera.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"

namespace scenes_test {
namespace {

constexpr int kFramesBetweenThrows = 90;  // 1.5 s: knocked blocks have dropped by then
constexpr float kThrowSpeed = 40;         // the launcher's throw speed, units per second
constexpr float kGravity = 9.81f;

struct Stage {
  std::unique_ptr<testing_support::TestWorld> world;
  game::StageController* controller = nullptr;
  game::scorecamera* launcher = nullptr;
};

/// The title (the session services), then the stage, as a run reaches it.
Stage startStage(const std::string& scene) {
  Stage s;
  s.world = generatedWorld();
  engine::Engine& e = s.world->engine();
  e.loadSceneNow("title");
  s.world->frames(2);
  e.loadSceneNow(scene);
  s.world->frames(2);
  for (const StageEntry& row : stageEntries())
    if (row.scene == scene) s.controller = dynamic_cast<game::StageController*>(e.findBehaviour(row.controller));
  if (engine::GameObject* o = e.find("scorecamera")) s.launcher = o->getComponent<game::scorecamera>();
  return s;
}

/// A quick tap (press and release in one frame) at screen pixel (x, y), then `wait` frames.
void tap(testing_support::TestWorld& world, float x, float y, int wait = kFramesBetweenThrows) {
  world->input().press(x, y);
  world->input().release(x, y);
  world.frames(wait);
}

/// The lowest cube still on the table or riding a platform, the one nearest
/// the middle among equals.
engine::GameObject* lowestStanding(const game::StageController& ctl) {
  engine::GameObject* best = nullptr;
  for (const auto& cube : ctl.cubes) {
    engine::GameObject* o = cube.fall.get();
    if (!o || cube.fallen) continue;
    engine::Vec3 p = o->transform().position();
    const bool riding = o->parent() && o->parent()->tag() == "movecube";
    if (p.y < 0 && !riding) continue;  // already over the edge
    if (!best) {
      best = o;
      continue;
    }
    engine::Vec3 q = best->transform().position();
    if (p.y < q.y - 0.1f || (std::abs(p.y - q.y) <= 0.1f && std::abs(p.x) < std::abs(q.x))) best = o;
  }
  return best;
}

/// A pixel in front of the camera inside the 720 × 1280 screen.
bool onScreen(engine::Vec3 pixel) {
  return pixel.z > 0 && pixel.x >= 0 && pixel.x <= 720 && pixel.y >= 0 && pixel.y <= 1280;
}

/// Drags the view round, by the smallest turn (in steps of 5 degrees) that
/// brings `aim` into the middle of the screen: a press, a move, and a release
/// too late to throw.
void turnTowards(testing_support::TestWorld& world, engine::Camera& cam, engine::Vec3 aim) {
  engine::Engine& e = world.engine();
  engine::GameObject& rig = engine::need(e.find("CameraAxis"));
  const float perPixel = engine::need(rig.getComponent<game::ObservationCamera>()).swipeTurnSpeed * 0.01f;
  const engine::Vec3 euler = rig.transform().eulerAngles();
  const engine::Quat was = rig.transform().rotation();
  float turn = 180;
  for (float step = 5; step <= 180 && turn == 180; step += 5) {
    for (float t : {step, -step}) {
      rig.transform().setEulerAngles({euler.x, euler.y + t, 0});
      const engine::Vec3 p = cam.worldToScreenPoint(aim);
      if (p.z > 0 && p.x >= 240 && p.x <= 480 && p.y >= 100 && p.y <= 1000) {
        turn = t;
        break;
      }
    }
  }
  rig.transform().setRotation(was);
  world->input().press(360, 640);
  world.frames(1);
  world->input().move(360 + turn / perPixel, 640);
  world.frames(12);
  world->input().release(360 + turn / perPixel, 640);
  world.frames(1);
}

/// Throws one ball at the lowest standing cube, aiming above it by the ball's
/// drop on the way and, when it moves, where it will be when the ball gets
/// there (its velocity read over one frame); it first turns the camera when
/// that place is off the screen, and never taps off the screen. With none
/// standing (the last ones are falling) it waits. True when it threw.
bool throwAtLowest(Stage& s, int wait = kFramesBetweenThrows) {
  engine::Engine& e = s.world->engine();
  engine::GameObject* target = lowestStanding(*s.controller);
  engine::Camera* cam = engine::mainCamera(e);
  if (!target || !cam) {
    s.world->frames(wait);
    return false;
  }
  const engine::Handle<engine::GameObject> watched(target);
  int used = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const engine::Vec3 before = target->transform().position();
    s.world->frames(1);
    ++used;
    if (!watched.get()) break;  // it fell into the fall zone meanwhile
    const engine::Vec3 now = target->transform().position();
    const engine::Vec3 v = (now - before) * 60.0f;
    const engine::Vec3 c = cam->transform().position();
    engine::Vec3 p = now;
    float t = 0;
    for (int i = 0; i < 4; ++i) {  // the flight time and the place it leads to, refined
      t = (p - c).length() / kThrowSpeed;
      p = now + v * t;
    }
    const engine::Vec3 aim{p.x, p.y + 0.5f * kGravity * t * t, p.z};
    engine::Vec3 pixel = cam->worldToScreenPoint(aim);
    if (!onScreen(pixel)) {
      if (attempt == 1) break;
      turnTowards(*s.world, *cam, aim);
      used += 14;
      continue;
    }
    tap(*s.world, pixel.x, pixel.y, std::max(1, wait - used));
    return true;
  }
  s.world->frames(std::max(1, wait - used));
  return false;
}

TEST(StagePlay, TheFirstBallAtTheMiddleClearsTheOneCubeOfStageOne) {
  Stage s = startStage("shot1");
  ASSERT_NE(s.controller, nullptr);
  ASSERT_NE(s.launcher, nullptr);
  const int balls = s.launcher->score;
  tap(*s.world, 360, 640);
  EXPECT_EQ(s.launcher->score, balls - 1);
  s.world->frames(60);
  EXPECT_EQ(s.controller->crear, 1);
  EXPECT_EQ(s.controller->clearhyouzi, 1);
  s.world->frames(60);
  EXPECT_TRUE(s.controller->gameclear->activeSelf()) << "the clear screen follows the clear";
  EXPECT_FALSE(s.controller->gameover->activeSelf());
}

TEST(StagePlay, BallsAtTheMiddleKnockCubesIntoTheFallZone) {
  for (const char* scene : {"shot10", "shot180"}) {
    Stage s = startStage(scene);
    ASSERT_NE(s.controller, nullptr) << scene;
    for (int i = 0; i < 3; ++i) tap(*s.world, 360, 640);
    s.world->frames(60);
    EXPECT_GT(s.controller->crear, 0) << scene;
  }
}

class AimingPlayer : public ::testing::TestWithParam<int> {};

TEST_P(AimingPlayer, ClearsTheStageWithItsBalls) {
  const StageEntry* row = stageEntry(GetParam());
  ASSERT_NE(row, nullptr);
  Stage s = startStage(row->scene);
  ASSERT_NE(s.controller, nullptr);
  ASSERT_NE(s.launcher, nullptr);
  const int cubes = static_cast<int>(s.controller->cubes.size());
  for (int turns = 0; s.launcher->score > 0 && s.controller->crear < cubes && turns < 100; ++turns) throwAtLowest(s);
  s.world->frames(120);
  EXPECT_EQ(s.controller->crear, cubes) << row->scene << " (" << row->structure << ") with " << row->balls
                                        << " balls";
  EXPECT_EQ(s.controller->clearhyouzi, 1) << row->scene;
  EXPECT_EQ(s.controller->gameoverhyouzi, 0) << row->scene;
}

INSTANTIATE_TEST_SUITE_P(AllStages, AimingPlayer, ::testing::Range(0, 180), stageTestName);

// Not a check: prints, for each stage, the most balls the aiming player
// throws with unlimited balls when it waits 1.25, 1.5 or 1.75 s between
// them. The stage table's ball counts are at least two more; run it after a
// change to the structures, the props, the camera or the physics:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*PrintBallsTheAimingPlayerNeeds'
TEST(StagePlay, DISABLED_PrintBallsTheAimingPlayerNeeds) {
  for (const StageEntry& row : stageEntries()) {
    int most = 0;
    for (int wait : {75, 90, 105}) {
      Stage s = startStage(row.scene);
      ASSERT_NE(s.controller, nullptr);
      s.launcher->score = 1000;
      const int cubes = static_cast<int>(s.controller->cubes.size());
      int thrown = 0;
      for (int turns = 0; s.controller->crear < cubes && turns < 200; ++turns) thrown += throwAtLowest(s, wait);
      most = std::max(most, thrown);
    }
    std::printf("%s: %d cubes, %d balls, the aiming player throws %d\n", row.scene.c_str(), row.cubes, row.balls,
                most);
  }
}

}  // namespace
}  // namespace scenes_test
