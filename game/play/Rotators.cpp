/*
 * Turns props by adding to angles kept in fields and writing them whole to the transform each
 * frame, so a rotation set elsewhere is replaced. The spinners share one class whose table row
 * picks the yaw step and the tilt; the other two classes reset their angle in the start step.
 */
#include "game/play/Rotators.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

namespace {
constexpr float kFixedYawStep = 0.5f;  // degrees per frame of the member without `yplus`
constexpr int kTumbleSpeed = 80;       // degrees per second
}  // namespace

// The vector is static because each Spinner keeps a pointer to its row and the registered
// factories hold references to the rows.
const std::vector<SpinnerMember>& spinnerMembers() {
  // name, `yplus` is a field, `xrotation` and `zrotation` are fields
  static const std::vector<SpinnerMember> members = {
      {"rorate", false, false},
      {"rotatemawaru", true, false},
      {"rotatemawaru1", true, true},
  };
  return members;
}

void Spinner::onFrame() {
  y += member_->stepField ? yplus : kFixedYawStep;
  if (member_->tiltFields)
    transform().setEulerAngles({xrotation, y, zrotation});
  else
    transform().setEulerAngles({0, y, 0});
}

void rotatesyoki::onStart() {
  rotateAngle = 0;
  rotateSpeed = kTumbleSpeed;
}

void rotatesyoki::onFrame() {
  // Scaled by time, unlike the spinners: a frame of 0.02 s adds 80 * 0.02 = 1.6 degrees.
  rotateAngle += engine().clock().deltaTime() * static_cast<float>(rotateSpeed);
  transform().setEulerAngles({rotateAngle, rotateAngle, rotateAngle});
}

void rotatecubexy::onStart() {
  rotateAngle = 0;
  rotateSpeed = kTumbleSpeed;
}

void rotatecubexy::onFrame() {
  plusx += 1;
  plusy += 1;
  // The step itself grows: from 0, the first three frames move 0.01, 0.02 and 0.03, together 0.06.
  plusz += 0.01f;
  rotateAngle += 10;
  engine::Transform& t = transform();
  t.setLocalScale({plusx, plusy, 0});
  t.setPosition(t.position() + engine::Vec3{0, 0, plusz});
  t.setEulerAngles({0, 0, rotateAngle});
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  for (const SpinnerMember& m : spinnerMembers()) {
    auto b = r.add<Spinner>(m.name, [&m] { return std::make_unique<Spinner>(m); });
    b.field("y", &Spinner::y);
    // A row without the flag leaves the member unregistered, though the object still has it.
    if (m.stepField) b.field("yplus", &Spinner::yplus);
    if (m.tiltFields) b.field("xrotation", &Spinner::xrotation).field("zrotation", &Spinner::zrotation);
  }
  r.add<rotatesyoki>("rotatesyoki")
      .field("rotateAngle", &rotatesyoki::rotateAngle)
      .field("rotateSpeed", &rotatesyoki::rotateSpeed);
  r.add<rotatecubexy>("rotatecubexy")
      .field("plusx", &rotatecubexy::plusx)
      .field("plusy", &rotatecubexy::plusy)
      .field("plusz", &rotatecubexy::plusz)
      .field("rotateAngle", &rotatecubexy::rotateAngle)
      .field("rotateSpeed", &rotatecubexy::rotateSpeed);
});
}  // namespace

}  // namespace game
