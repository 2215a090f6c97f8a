/*
 * Checks and stores collider settings, and keeps the object's physics body in line with them.
 * Setters end in changed(), which rebuilds the whole body at once if the world holds one;
 * attaching and activation only queue a build, while detaching and deactivation remove the body
 * immediately.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
  // An unchanged flag must not rebuild: that would wake everything the body touches.
  if (base_.trigger == trigger) return;
  base_.trigger = trigger;
  changed();
}

void Collider::setCenter(Vec3 c) {
  if (!isFinite(c)) {
    physicsWarning(typeName() + ".setCenter: ignored a non-finite centre");
    return;
  }
  base_.center = c;
  changed();
}

RigidBody* Collider::attachedRigidBody() const { return gameObject().getComponent<RigidBody>(); }

void Collider::changed() {
  // Before onAttach the value is only stored; the build queued there reads it.
  if (attached_) physicsWorld(engine()).rebuild(gameObject());
}

void Collider::onAttach() {
  attached_ = true;
  // Queued because flush() drops duplicates: three colliders attached before it cost one build.
  physicsWorld(engine()).markDirty(gameObject());
}

void Collider::onDetach() {
  physicsWorld(engine()).remove(gameObject());
  attached_ = false;
}

void Collider::onActiveChanged(bool active) {
  if (active)
    physicsWorld(engine()).markDirty(gameObject());
  else
    physicsWorld(engine()).remove(gameObject());
}

void BoxCollider::setSize(Vec3 s) {
  if (!isFinite(s) || !(s.x > 0 && s.y > 0 && s.z > 0)) {
    physicsWarning("BoxCollider.setSize: ignored a size that is not finite and positive");
    return;
  }
  size_ = s;
  changed();
}

std::unique_ptr<Component> BoxCollider::clone() const { return std::make_unique<BoxCollider>(settings()); }

void SphereCollider::setRadius(float r) {
  if (!std::isfinite(r) || !(r > 0)) {
    physicsWarning("SphereCollider.setRadius: ignored a radius that is not finite and positive");
    return;
  }
  radius_ = r;
  changed();
}

std::unique_ptr<Component> SphereCollider::clone() const { return std::make_unique<SphereCollider>(settings()); }

}  // namespace engine
