// How scene files describe the physics components (see RigidBody.h and
// Collider.h for the members). Every number is checked here, so a bad file is
// refused at load with the file and the member named, and no value Bullet
// cannot take ever reaches it.
#include <array>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

float nonNegative(const JsonCursor& c, const char* key, float def) {
  if (!c.has(key)) return def;
  JsonCursor v = c.child(key);
  float f = v.asFloat();
  if (f < 0) v.fail("must not be negative");
  return f;
}

float positive(const JsonCursor& v) {
  float f = v.asFloat();
  if (!(f > 0)) v.fail("must be greater than 0");
  return f;
}

std::array<bool, 3> axes(const JsonCursor& c, const char* key) {
  std::array<bool, 3> out{false, false, false};
  if (!c.has(key)) return out;
  JsonCursor v = c.child(key);
  if (v.arraySize() != 3) v.fail("expected [x, y, z] of booleans");
  for (size_t i = 0; i < 3; ++i) out[i] = v.at(i).asBool();
  return out;
}

void readColliderBase(const JsonCursor& c, Collider& col) {
  col.setCenter(c.optVec3("center", Vec3::zero()));
  col.setTrigger(c.optBool("trigger", false));
}

}  // namespace

const Registrar physicsComponents([](Registry& r) {
  r.addComponentType("RigidBody", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "mass", "kinematic", "friction", "rollingFriction", "spinningFriction", "restitution",
                 "linearDamping", "angularDamping", "useGravity", "freezePosition", "freezeRotation", "continuous"});
    RigidBodySettings s;
    s.kinematic = c.optBool("kinematic", s.kinematic);
    s.mass = nonNegative(c, "mass", s.mass);
    if (!s.kinematic && s.mass == 0) c.child("mass").fail("a dynamic body needs a mass greater than 0");
    s.friction = nonNegative(c, "friction", s.friction);
    if (c.has("rollingFriction")) s.rollingFriction = nonNegative(c, "rollingFriction", 0);
    if (c.has("spinningFriction")) s.spinningFriction = nonNegative(c, "spinningFriction", 0);
    s.restitution = nonNegative(c, "restitution", s.restitution);
    s.linearDamping = nonNegative(c, "linearDamping", s.linearDamping);
    s.angularDamping = nonNegative(c, "angularDamping", s.angularDamping);
    s.useGravity = c.optBool("useGravity", s.useGravity);
    s.freezePosition = axes(c, "freezePosition");
    s.freezeRotation = axes(c, "freezeRotation");
    s.continuous = c.optBool("continuous", s.continuous);
    return std::make_unique<RigidBody>(s);
  });
  r.addComponentType("BoxCollider", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "size", "center", "trigger"});
    auto box = std::make_unique<BoxCollider>();
    if (c.has("size")) {
      JsonCursor size = c.child("size");
      size.asVec3();  // shape and finiteness first
      box->setSize({positive(size.at(0)), positive(size.at(1)), positive(size.at(2))});
    }
    readColliderBase(c, *box);
    return box;
  });
  r.addComponentType("SphereCollider", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "radius", "center", "trigger"});
    auto sphere = std::make_unique<SphereCollider>();
    if (c.has("radius")) sphere->setRadius(positive(c.child("radius")));
    readColliderBase(c, *sphere);
    return sphere;
  });
});

}  // namespace engine
