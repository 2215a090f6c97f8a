#include "game/play/movedoncube.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void movedoncube::onContactStay(const engine::Collision& c) {
  engine::GameObject& touched = engine::need(c.otherCollider).gameObject();
  if (touched.tag() != kPlatformTag) return;
  // The touched body: the object of its rigid body, or the collider's own object.
  engine::GameObject* body = &touched;
  if (auto* collider = dynamic_cast<engine::Collider*>(c.otherCollider))
    if (engine::RigidBody* rb = collider->attachedRigidBody()) body = &rb->gameObject();
  gameObject().setParent(body, true);
}

void movedoncube::onContactEnd(const engine::Collision&) { gameObject().setParent(nullptr, true); }

namespace {
engine::Registrar reg([](engine::Registry& r) { r.add<movedoncube>("movedoncube"); });
}  // namespace

}  // namespace game
