// How scene files describe the physics components (see RigidBody.h and
// Collider.h for the members): their fields, listed once (SettingsFields.h),
// and what of them the world dump shows.
// Every number is checked here, so a bad file is refused at load with the
// file and the member named, and no value Bullet cannot take ever reaches it.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/SettingsFields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

float nonNegative(const JsonCursor& v) {
  float f = v.asFloat();
  if (f < 0) v.fail("must not be negative");
  return f;
}

float positive(const JsonCursor& v) {
  float f = v.asFloat();
  if (!(f > 0)) v.fail("must be greater than 0");
  return f;
}

void atLeastZero(const JsonCursor& v, float f) {
  if (f < 0) v.fail("must not be negative");
}

/// [x, y, z] of booleans, for the freeze members.
SettingsFields<RigidBodySettings>::Reader axes(std::array<bool, 3> RigidBodySettings::*member) {
  return [member](const JsonCursor& v, RigidBodySettings& s, RefResolver&) {
    if (v.arraySize() != 3) v.fail("expected [x, y, z] of booleans");
    for (size_t i = 0; i < 3; ++i) (s.*member)[i] = v.at(i).asBool();
  };
}

const SettingsFields<RigidBodySettings>& rigidBodyFields() {
  using S = RigidBodySettings;
  static const SettingsFields<S> f =
      SettingsFields<S>()
          .field("kinematic", &S::kinematic)
          .field("mass",
                 [](const JsonCursor& v, S& s, RefResolver&) {
                   s.mass = nonNegative(v);
                   if (!s.kinematic && s.mass == 0) v.fail("a dynamic body needs a mass greater than 0");
                 })
          .field("friction", &S::friction, atLeastZero)
          .field("rollingFriction", [](const JsonCursor& v, S& s, RefResolver&) { s.rollingFriction = nonNegative(v); })
          .field("spinningFriction",
                 [](const JsonCursor& v, S& s, RefResolver&) { s.spinningFriction = nonNegative(v); })
          .field("restitution", &S::restitution, atLeastZero)
          .field("linearDamping", &S::linearDamping, atLeastZero)
          .field("angularDamping", &S::angularDamping, atLeastZero)
          .field("useGravity", &S::useGravity)
          .field("freezePosition", axes(&S::freezePosition))
          .field("freezeRotation", axes(&S::freezeRotation))
          .field("continuous", &S::continuous);
  return f;
}

const SettingsFields<BoxColliderSettings>& boxFields() {
  using S = BoxColliderSettings;
  static const SettingsFields<S> f =
      SettingsFields<S>()
          .field("size",
                 [](const JsonCursor& size, S& s, RefResolver&) {
                   size.asVec3();  // shape and finiteness first
                   s.size = {positive(size.at(0)), positive(size.at(1)), positive(size.at(2))};
                 })
          .field("center", &S::center)
          .field("trigger", &S::trigger);
  return f;
}

const SettingsFields<SphereColliderSettings>& sphereFields() {
  using S = SphereColliderSettings;
  static const SettingsFields<S> f =
      SettingsFields<S>()
          .field("radius", &S::radius,
                 [](const JsonCursor& v, float radius) {
                   if (!(radius > 0)) v.fail("must be greater than 0");
                 })
          .dumped()
          .field("center", &S::center)
          .field("trigger", &S::trigger);
  return f;
}

const Registrar physicsComponents([](Registry& r) {
  r.addComponentType("RigidBody", rigidBodyFields().readerOf<RigidBody>());
  r.addComponentType("BoxCollider", boxFields().readerOf<BoxCollider>());
  r.addComponentType("SphereCollider", sphereFields().readerOf<SphereCollider>());
});

}  // namespace

void SphereCollider::dump(nlohmann::json& entry) const { entry["collider"] = sphereFields().dump(settings()); }

}  // namespace engine
