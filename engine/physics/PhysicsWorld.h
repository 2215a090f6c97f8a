// Rigid-body physics of the running scene (Bullet behind this interface).
//
// One world per scene: its system (PhysicsSystem.h) drops the world when the
// old scene is gone and starts an empty one for the new scene (reset()); a
// reused world does not replay a run bit for bit.
//
// Which objects are in it: an attached, active object with a RigidBody or at
// least one collider. Its solid colliders form one Bullet body (a compound when
// there are several or one is off-centre); its trigger colliders form a second,
// contact-free object that follows it. An object with colliders and no
// RigidBody is a static collider: it moves only when code moves its transform,
// which teleports it.
//
// Each frame runs whole fixed steps of 1/60 s from the world's own time
// accumulator (at most 3 per frame, the rest of a long frame is dropped).
// Around each step:
//   before  objects whose physics components were added or activated get their
//           Bullet objects (in creation order, so the Bullet world is filled the
//           same way on every run); an object whose world scale changed is
//           rebuilt; one whose world pose differs from what physics last wrote
//           or saw is teleported, and what touched it or now overlaps it is woken;
//   step    Bullet advances 1/60 s (a world still since the step before,
//           every moving body asleep and nothing moved, added or removed,
//           gets Bullet's collision pass at most: the rest of its step would
//           change nothing);
//   after   every dynamic body's pose (the stepped one, not interpolated) is
//           written to its transform; bodies Bullet put to sleep read exactly
//           zero velocity; touching pairs (narrowphase contact points at
//           distance <= 0, one pair per two objects however many colliders
//           touch; a pair already touching goes on touching while its nearest
//           points stay within 0.001, so resting contacts, whose points hover
//           just either side of 0, neither end nor start again) are compared
//           with those of the previous step, giving the step's events: a
//           trigger entry for a new trigger pair, a contact start for a new
//           contact pair, a stay every step while it lasts, an end when it is
//           gone. An event is made only when a behaviour of either object
//           has its hook. A step's list holds all its contact ends first,
//           then its starts, trigger entries and stays; within each group,
//           pairs come in the creation order of their objects. So a body that
//           leaves one contact while it stays in another hears the end before
//           the stay. The world never calls a hook: the events go back to
//           the engine, which delivers them (Engine::deliverContacts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ContactEvent.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
struct PhysicsBody;

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  /// Seconds per physics step.
  float fixedStep = 1.0f / 60.0f;
  /// Steps one frame may run; time beyond that is dropped, so a stall does not snowball.
  int maxStepsPerFrame = 3;
  /// Below both speeds (units/s, rad/s) for 2 s, a body falls asleep. Lower than
  /// Bullet's defaults (0.8 units/s, 1 rad/s), which freeze a box still sliding
  /// at 0.5 units/s; the angular one stays above the jitter of a resting stack.
  float sleepLinearSpeed = 0.2f;
  float sleepAngularSpeed = 0.25f;
  /// Rolling and spinning friction of a body with a sphere collider whose
  /// RigidBody does not set them; without them a ball rolls and spins for ever.
  float sphereRollingFriction = 0.02f;
  float sphereSpinningFriction = 0.02f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Throws the world away and builds a new, empty one; bodies of objects that
  /// survive the load are added again before the next step.
  void reset();
  /// Builds the objects marked dirty, adds the frame's delta to the time
  /// accumulator and returns how many fixed steps the frame runs (0 for a
  /// non-finite or negative delta).
  int stepsFor(float frameDelta);
  /// One fixed step. `events` is filled with the step's trigger entries and
  /// contact starts, stays and ends, in the order they are to be delivered.
  void step(std::vector<ContactEvent>& events);

  const PhysicsSettings& settings() const { return settings_; }
  /// Fixed steps run since the last reset().
  uint64_t stepCount() const;
  /// Of those, the steps in which the world was still since the step before
  /// (every moving body asleep, nothing moved, added or removed): Bullet ran
  /// its collision pass at most.
  uint64_t stillStepCount() const;
  /// Bullet collision objects in the world (a body per object, plus one for its
  /// triggers if it has any); objects marked dirty are built first.
  size_t collisionObjectCount();
  /// Bullet's contact records that hold a point: the pairs of collision objects touching.
  size_t touchingPairCount() const;
  /// Dynamic bodies Bullet still simulates (not asleep).
  size_t awakeBodyCount() const;
  /// True when `object` currently has a body or trigger in the Bullet world.
  bool contains(const GameObject& object);
  /// The Bullet side of `object` (engine/physics/PhysicsBody.h), or nullptr
  /// when it has none; unlike contains(), builds nothing first. For the
  /// physics internals and the benchmarks' bare world.
  const PhysicsBody* bodyOf(const GameObject& object) const;

  // ---- used by the physics components
  /// The object's physics components were added or activated: its Bullet
  /// objects are built before the next step (all such objects in creation order).
  void markDirty(GameObject& object);
  /// The object's physics components changed (resized, made kinematic): a body
  /// in the world is rebuilt now, keeping its velocity; otherwise as markDirty.
  void rebuild(GameObject& object);
  /// The object leaves the world now (deactivated or being freed).
  void remove(GameObject& object);
  /// Builds the objects marked dirty now (the step does it anyway).
  void flush();

  struct Impl;

 private:
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
