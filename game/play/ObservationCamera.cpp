#include "game/play/ObservationCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"

namespace game {

namespace {
// The band's outer margins let one frame's step cross the 0/360 seam.
constexpr float kPitchLowest = -10.0f;
constexpr float kPitchHighest = 370.0f;
}  // namespace

void ObservationCamera::onFrame() {
  const engine::Input& in = engine().input();
  // A press that began on a UI button is a click, not a drag of the view.
  if (((in.touchCount() == 1 && !isMouseDown) || in.buttonDown()) && !in.pressBeganOnUi()) {
    baseMousePos = in.pointer();
    isMouseDown = true;
  }
  if (in.buttonUp()) {
    isMouseDown = false;
    return;
  }
  if (!isMouseDown) return;
  engine::Transform& rig = transform();
  const engine::Vec3 p = in.pointer();
  const float dx = p.x - baseMousePos.x;
  const float dy = p.y - baseMousePos.y;
  const engine::Vec3 euler = rig.eulerAngles();
  const float newPitch = euler.x + (dy * swipeTurnSpeed) * -0.01f;
  const float newYaw = euler.y + (dx * swipeTurnSpeed) * 0.01f;
  const bool accepted = (kPitchLowest <= newPitch && newPitch <= maxCameraAngleX) ||
                        (minCameraAngleX <= newPitch && newPitch <= kPitchHighest);
  // A step that would leave the band is dropped whole: the pitch stays.
  const float pitch = accepted ? newPitch : rig.eulerAngles().x;
  rig.setEulerAngles({pitch, newYaw, 0.0f});
  baseMousePos = p;
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  r.add<ObservationCamera>("ObservationCamera")
      .field("camera", &ObservationCamera::camera)
      .field("minCameraAngleX", &ObservationCamera::minCameraAngleX)
      .field("maxCameraAngleX", &ObservationCamera::maxCameraAngleX)
      .field("swipeTurnSpeed", &ObservationCamera::swipeTurnSpeed)
      .method("pauseon", &ObservationCamera::pauseon);
  r.add<OBcameraOff>("OBcameraOff").field("CameraAxis", &OBcameraOff::CameraAxis);
});
}  // namespace

}  // namespace game
