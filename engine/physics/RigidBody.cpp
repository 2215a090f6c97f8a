/*
 * Holds a body's settings and turns calls on it into operations on the physics world's body. Each
 * call that sets or adds motion first rejects non-finite values and kinematic bodies, then depends
 * on body_: when set, the live body is changed; when null, the value goes into the pending fields.
 * Attaching and activating only mark the object dirty, while detaching and deactivating remove it
 * at once. A settings change on an attached object goes through the world's rebuild.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

RigidBody::~RigidBody() = default;

void RigidBody::setSettings(const RigidBodySettings& s) {
  // NaN compares false with everything, so the sign test alone would let it through.
  auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
  // One bad value rejects the whole set and the old settings stay. Zero mass passes only for a
  // kinematic body.
  if (bad(s.mass) || (!s.kinematic && s.mass == 0) || bad(s.friction) || bad(s.restitution) ||
      bad(s.linearDamping) || bad(s.angularDamping) || (s.rollingFriction && bad(*s.rollingFriction)) ||
      (s.spinningFriction && bad(*s.spinningFriction))) {
    physicsWarning("RigidBody.setSettings: ignored settings with a negative or non-finite value, or no mass");
    return;
  }
  settings_ = s;
  if (attached_) physicsWorld(engine()).rebuild(gameObject());
}

void RigidBody::setKinematic(bool kinematic) {
  if (settings_.kinematic == kinematic) return;
  RigidBodySettings s = settings_;
  s.kinematic = kinematic;
  // Going through setSettings means a kinematic body with mass 0 cannot become dynamic: the call
  // warns and the body stays kinematic.
  setSettings(s);
}

bool RigidBody::usable(const char* what, Vec3 v) const {
  if (isFinite(v)) return true;
  physicsWarning(std::string("RigidBody.") + what + ": ignored a non-finite value on '" + gameObject().path() + "'");
  return false;
}

Vec3 RigidBody::velocity() const {
  if (!body_) return pendingVelocity_;
  return isAsleep(*body_) ? Vec3::zero() : linearVelocity(*body_);
}

void RigidBody::setVelocity(Vec3 v) {
  if (!usable("setVelocity", v) || settings_.kinematic) return;
  if (body_)
    setLinearVelocity(*body_, v);
  else
    pendingVelocity_ = v;
}

Vec3 RigidBody::angularVelocity() const {
  if (!body_) return pendingAngularVelocity_;
  // The engine:: prefix is needed because the member of the same name hides the free function.
  return isAsleep(*body_) ? Vec3::zero() : engine::angularVelocity(*body_);
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (!usable("setAngularVelocity", w) || settings_.kinematic) return;
  if (body_)
    engine::setAngularVelocity(*body_, w);
  else
    pendingAngularVelocity_ = w;
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (!usable("addForce", f) || settings_.kinematic) return;
  switch (mode) {
    case ForceMode::Acceleration:
      f = f * settings_.mass;
      [[fallthrough]];
    case ForceMode::Force:
      if (body_)
        applyForce(*body_, f);
      else
        pendingForce_ += f;
      return;
    case ForceMode::Impulse:
      // With mass 2, an impulse of 6 becomes a change of 3 units/s. Adding it to velocity() lets
      // repeated impulses accumulate in pendingVelocity_ while the body is out of the world.
      f = f / settings_.mass;
      [[fallthrough]];
    case ForceMode::VelocityChange:
      setVelocity(velocity() + f);
      return;
  }
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
  if (!usable("addTorque", t) || settings_.kinematic) return;
  switch (mode) {
    case ForceMode::Acceleration:
      t = t * settings_.mass;
      [[fallthrough]];
    case ForceMode::Force:
      if (body_)
        applyTorque(*body_, t);
      else
        pendingTorque_ += t;
      return;
    // With a step of 1/60 s, an impulse of 1 becomes a torque of 60 in the Force case, so unlike
    // an impulse in addForce it does not go through the velocity setter.
    case ForceMode::Impulse:
      // An impulse over one step is the torque that gives it.
      addTorque(t / physicsWorld(engine()).settings().fixedStep, ForceMode::Force);
      return;
    case ForceMode::VelocityChange:
      setAngularVelocity(angularVelocity() + t);
      return;
  }
}

bool RigidBody::isSleeping() const { return body_ && isAsleep(*body_); }

void RigidBody::wakeUp() {
  if (body_) wake(*body_);
}

// Only the settings are copied; pending motion and the attached state stay behind.
std::unique_ptr<Component> RigidBody::clone() const { return std::make_unique<RigidBody>(settings_); }

void RigidBody::onAttach() {
  attached_ = true;
  physicsWorld(engine()).markDirty(gameObject());
}

void RigidBody::onDetach() {
  physicsWorld(engine()).remove(gameObject());
  attached_ = false;
}

// attached_ stays true while inactive, so setSettings still reaches the world.
void RigidBody::onActiveChanged(bool active) {
  if (active)
    physicsWorld(engine()).markDirty(gameObject());
  else
    physicsWorld(engine()).remove(gameObject());
}

void RigidBody::dump(nlohmann::json& entry) const {
  entry["rigidbody"] = {{"velocity", vec3Json(velocity())}, {"sleeping", isSleeping()}};
}

}  // namespace engine
