// The Bullet side of one object in the physics world. Internal to
// engine/physics: Bullet's types are only named here, never included, so the
// components' sources need no Bullet.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class btRigidBody;
class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class GameObject;
class RigidBody;

enum class BodyKind { Static, Kinematic, Dynamic };

struct PhysicsBody;

/// What a Bullet collision object's user pointer points at.
struct CollisionRole {
  PhysicsBody* body = nullptr;
  bool trigger = false;
};

// Aligned, and the first 64 bytes together: what the passes over every body
// before and after each step read of a body that did not move (most of a
// stage, most of the time), and what reading a contact takes of its two
// bodies, so that each costs one cache line.
struct alignas(64) PhysicsBody {
  GameObject* object = nullptr;
  /// The solid colliders as one body; always present (an empty shape when the
  /// object has only triggers), so velocities have somewhere to live.
  btRigidBody* solid = nullptr;
  uint64_t order = 0;  ///< the object's creation order
  BodyKind kind = BodyKind::Static;
  /// The transform's version when the pose and scale below were last
  /// compared or written, while the object had no parent; `rootWhenSeen`
  /// false: compare them next step.
  uint32_t seenVersion = 0;
  bool rootWhenSeen = false;
  /// Asleep, and the pose it fell asleep in is already on the transform.
  bool restingWritten = false;
  bool offCenter = false;
  /// Linear velocity at the start of the current step, for contact reports.
  Vec3 velocityBeforeStep;
  /// Bullet's linear velocity as last written: after the last step, or by
  /// setLinearVelocity since (nothing else changes it between steps), so a
  /// step starts from it without reading every body's Bullet object.
  Vec3 velocityNow;

  RigidBody* rigidBody = nullptr;  ///< nullptr: static
  /// The trigger colliders, contact-free; nullptr when there are none.
  btCollisionObject* trigger = nullptr;
  std::vector<btCollisionShape*> shapes;  ///< owned, children before their compound
  std::vector<Collider*> solidColliders;   ///< in component order = compound child order
  std::vector<Collider*> triggerColliders;
  CollisionRole solidRole{this, false};
  CollisionRole triggerRole{this, true};
  /// Centre of mass in the object's frame (scaled units); the Bullet body
  /// sits there (`offCenter` when it is not the object's origin).
  Vec3 centerOfMass;
  /// The pose and scale physics last wrote to, or read from, the transform.
  Vec3 lastPosition;
  Quat lastRotation;
  Vec3 lastScale;
  bool reportedBadPose = false;
  /// Set while the moves found before a step are carried out.
  bool moving = false;
};

// Operations on a body in the world (defined with the world, where Bullet is).
// Setters wake the body.
Vec3 linearVelocity(const PhysicsBody& b);
Vec3 angularVelocity(const PhysicsBody& b);
void setLinearVelocity(PhysicsBody& b, Vec3 v);
void setAngularVelocity(PhysicsBody& b, Vec3 w);
/// Adds to the force or torque Bullet applies over the next step.
void applyForce(PhysicsBody& b, Vec3 force);
void applyTorque(PhysicsBody& b, Vec3 torque);
/// Bodies the world has put to sleep.
bool isAsleep(const PhysicsBody& b);
void wake(PhysicsBody& b);

}  // namespace engine
