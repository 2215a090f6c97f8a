/*
 * Each press makes one copy, pushes it and places it, and keeps no handle to it afterwards.
 */
#include "game/services/TestShooter.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace game {

void shot::onClick() {
  engine::GameObject& copy = *engine().instantiate(*bullet);
  // A forward direction of (0, 0, 1) with the default speed gives a force of (0, 0, 1000).
  engine::Vec3 force = transform().forward() * speed;
  engine::need(copy.getComponent<engine::RigidBody>(), "the bullet has no rigid body")
      .addForce(force, engine::ForceMode::Force);
  copy.transform().setPosition(muzzle->transform().position());
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<shot>("shot")
      .field("bullet", &shot::bullet)
      .field("muzzle", &shot::muzzle)
      .field("speed", &shot::speed)
      .method("onClick", &shot::onClick);
  r.add<shot2>("shot2");
});

}  // namespace game
