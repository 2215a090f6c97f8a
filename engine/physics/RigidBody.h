// A rigid body: makes its object's colliders move under gravity, forces and
// contacts (dynamic), or under code only (kinematic). Without a RigidBody an
// object's colliders are static.
//
// Scene file:
//   {"type": "RigidBody", "mass": 1, "kinematic": false, "friction": 0.6,
//    "rollingFriction": 0, "spinningFriction": 0, "restitution": 0,
//    "linearDamping": 0, "angularDamping": 0.05, "useGravity": true,
//    "freezePosition": [false, false, false], "freezeRotation": [false, false, false],
//    "continuous": false}
//
// Units: mass in kg, velocities in units/s and rad/s (world axes), forces in N.
// Velocities and forces given while the body is not in the world yet (just
// instantiated, or inactive) are kept and used when it enters the world, so a
// velocity set right after instantiation is used in the very next step.
#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct PhysicsBody;

struct RigidBodySettings {
  /// kg; must be > 0 for a dynamic body (kinematic bodies ignore it).
  float mass = 1;
  /// Moved by code only; pushes dynamic bodies, is not pushed.
  bool kinematic = false;
  /// Coulomb friction; the pair uses the average of both bodies' values, and
  /// against a static collider the body's own value.
  float friction = 0.6f;
  /// Unset: 0, or the world's sphere default when the object has a sphere collider.
  std::optional<float> rollingFriction;
  std::optional<float> spinningFriction;
  /// Bounciness in [0, 1]; combined like friction.
  float restitution = 0;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool useGravity = true;
  /// Per world axis: no motion along (position) or about (rotation) that axis.
  std::array<bool, 3> freezePosition{false, false, false};
  std::array<bool, 3> freezeRotation{false, false, false};
  /// Swept collision, so a fast body does not pass through thin ones.
  bool continuous = false;
};

enum class ForceMode {
  Force,           ///< N, over the next step
  Acceleration,    ///< units/s², over the next step, mass ignored
  Impulse,         ///< N·s, at once
  VelocityChange,  ///< units/s, at once, mass ignored
};

class RigidBody : public Component {
 public:
  RigidBody() = default;
  explicit RigidBody(RigidBodySettings s) : settings_(std::move(s)) {}
  ~RigidBody() override;

  const RigidBodySettings& settings() const { return settings_; }
  /// Replaces the settings; the body is rebuilt before the next step, keeping its velocity.
  void setSettings(const RigidBodySettings& s);
  bool isKinematic() const { return settings_.kinematic; }
  void setKinematic(bool kinematic);
  float mass() const { return settings_.mass; }

  /// Linear velocity of the centre of mass; exactly zero while asleep.
  Vec3 velocity() const;
  /// Sets the velocity and wakes the body. Ignored (with a log line) when not finite
  /// or when the body is kinematic.
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  /// Pushes the body (wakes it). Ignored (with a log line) when not finite or kinematic.
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);

  /// True while Bullet has the body asleep (resting, not simulated until touched or moved).
  bool isSleeping() const;
  void wakeUp();
  /// True when the body is in the physics world (object attached and active).
  bool inWorld() const { return body_ != nullptr; }

  std::string typeName() const override { return "RigidBody"; }
  std::unique_ptr<Component> clone() const override;
  void onAttach() override;
  void onDetach() override;
  void onActiveChanged(bool active) override;
  void dump(nlohmann::json& entry) const override;

 private:
  friend struct PhysicsWorldAccess;
  bool usable(const char* what, Vec3 v) const;

  RigidBodySettings settings_;
  bool attached_ = false;
  PhysicsBody* body_ = nullptr;  // set by the world while the body is in it
  // Held while the body is out of the world; handed over when it enters.
  Vec3 pendingVelocity_;
  Vec3 pendingAngularVelocity_;
  Vec3 pendingForce_;
  Vec3 pendingTorque_;
};

}  // namespace engine
