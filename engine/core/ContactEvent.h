// What the physics step hands back to the engine: the trigger entries and
// contact starts, stays and ends of one fixed step, in the order they are to
// be delivered. The physics floor fills them; the engine calls the hooks
// (Engine::deliverContacts), so physics never calls a behaviour itself.
//
// Everything refers to objects and colliders by handle: a hook of an earlier
// event may destroy or free what a later one names, which then reads as
// missing and that event is skipped.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;

enum class ContactKind { TriggerEnter, ContactStart, ContactStay, ContactEnd };

struct ContactEvent {
  ContactKind kind = ContactKind::ContactStart;
  /// Side a: the trigger's object of a trigger pair, else the object created first.
  Handle<GameObject> a, b;
  /// The collider of each side that touches the other.
  Handle<Component> colliderA, colliderB;
  Vec3 point;                ///< a contact point, world space
  Vec3 normal;               ///< contact normal pointing at a
  Vec3 velocityA, velocityB;  ///< each body's velocity at the start of the step, units/s
};

}  // namespace engine
