#include "tests_support/AimingPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/ObservationCamera.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"

namespace testing_support {

namespace {
constexpr float kThrowSpeed = 40;  // the launcher's throw speed, units per second
constexpr float kGravity = 9.81f;

void frames(engine::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame();
}

/// A pixel in front of the camera inside the 720 × 1280 screen.
bool onScreen(engine::Vec3 pixel) {
  return pixel.z > 0 && pixel.x >= 0 && pixel.x <= 720 && pixel.y >= 0 && pixel.y <= 1280;
}

/// Drags the view round, by the smallest turn (in steps of 5 degrees) that
/// brings `aim` into the middle of the screen: a press, a move, and a release
/// too late to throw.
void turnTowards(engine::Engine& e, engine::Camera& cam, engine::Vec3 aim) {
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
  e.input().press(360, 640);
  frames(e, 1);
  e.input().move(360 + turn / perPixel, 640);
  frames(e, 12);
  e.input().release(360 + turn / perPixel, 640);
  frames(e, 1);
}
}  // namespace

void tap(engine::Engine& e, float x, float y, int wait) {
  e.input().press(x, y);
  e.input().release(x, y);
  frames(e, wait);
}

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

// It aims where the block will be when the ball gets there (its velocity read
// over one frame), first turning the camera when that place is off the screen.
bool throwAtLowest(engine::Engine& e, const game::StageController& ctl, int wait) {
  engine::GameObject* target = lowestStanding(ctl);
  engine::Camera* cam = engine::mainCamera(e);
  if (!target || !cam) {
    frames(e, wait);
    return false;
  }
  const engine::Handle<engine::GameObject> watched(target);
  int used = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const engine::Vec3 before = target->transform().position();
    frames(e, 1);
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
      turnTowards(e, *cam, aim);
      used += 14;
      continue;
    }
    tap(e, pixel.x, pixel.y, std::max(1, wait - used));
    return true;
  }
  frames(e, std::max(1, wait - used));
  return false;
}

void playStage(engine::Engine& e, const game::StageController& ctl, const game::scorecamera& launcher) {
  const int cubes = static_cast<int>(ctl.cubes.size());
  for (int turns = 0; launcher.score > 0 && ctl.crear < cubes && turns < 100; ++turns) throwAtLowest(e, ctl);
  frames(e, 120);
}

}  // namespace testing_support
