// Pieces shared by the physics world and the benchmarks' bare world
// (bench/support/BarePhysics.h): the Bullet world's parts, and how an object's
// components become Bullet objects. Internal to engine/physics and that
// comparison. Bullet's types are only named here; the definitions live in
// BulletBuild.cpp, the one place that knows Bullet's setup, so nothing that
// includes this header needs Bullet's headers.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"

class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btEmptyShape;

namespace engine {

class GameObject;
struct PhysicsSettings;

namespace physics_internal {

struct CollisionKit;

/// One Bullet world: dbvt broadphase (unbounded), default dispatcher, sequential
/// impulse solver. Members are null until build(). The collision configuration
/// (with its zeroed pools) and the dispatcher are made once per process and
/// lent to one world at a time: build() borrows a free pair, reset() gives it
/// back once the world is gone and holds no contact (a pair that still holds
/// one is thrown away). Broadphase, solver and world are new for every build.
class EngineDynamicsWorld;
struct BulletWorld {
  BulletWorld();
  ~BulletWorld();
  /// `engineSteps`: the world the engine steps (advanceWorld), which passes
  /// over what a step would leave as it is; without it, Bullet's own world,
  /// as the bare world steps it.
  void build(Vec3 gravity, bool engineSteps = true);
  /// Destroys the world; every collision object must have been removed.
  void reset();

  CollisionKit* kit = nullptr;  ///< borrowed from the process's pool
  btCollisionDispatcher* dispatcher = nullptr;  ///< the kit's
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  EngineDynamicsWorld* engineWorld = nullptr;  ///< `world`, when built for the engine
  /// The last step found the world still (see advanceWorld).
  bool stillLastStep = false;
};

/// Sets Bullet's rules for combining two bodies' materials: the average of the
/// two, and a static collider takes the other body's values. Process-wide.
void installMaterialRules();

/// What an object's components ask of the physics world.
struct BodyPlan {
  RigidBody* rigidBody = nullptr;
  BodyKind kind = BodyKind::Static;
  RigidBodySettings settings;  ///< with the sphere defaults filled in
  std::vector<Collider*> solid;
  std::vector<Collider*> triggers;
};

/// False when the object has nothing for the physics world.
bool describe(const GameObject& o, const PhysicsSettings& world, BodyPlan& out);

/// Creates and adds the body's Bullet objects at the object's pose; fills
/// shapes, centre of mass and the Bullet pointers of `b`.
void createBulletObjects(PhysicsBody& b, const BodyPlan& plan, BulletWorld& world, btEmptyShape& empty,
                         const PhysicsSettings& settings, Vec3 position, Quat rotation);
/// Removes and deletes them.
void destroyBulletObjects(PhysicsBody& b, BulletWorld& world);

/// The shape of a body without solid colliders, for a world that holds it by
/// pointer (the bare world); deleteEmptyShape frees it.
btEmptyShape* makeEmptyShape();
void deleteEmptyShape(btEmptyShape* shape);
/// One Bullet step of `seconds`, with no substeps.
void stepWorld(BulletWorld& world, float seconds);
/// How much of a Bullet step a world gets: all of it; only its collision pass
/// (static objects are awake, since code woke them, so Bullet refreshes their
/// boxes and tests their pairs, and nothing else moves); or nothing.
enum class StepKind { Full, Collision, Nothing };
/// The engine's step: as stepWorld, unless the world was still at this step
/// and the one before. Still: every moving body asleep with no velocity or
/// force, no constraint, and the broadphase settled (nothing moved, added or
/// removed since the step before last, its trees' rebalancing done). Then a
/// Bullet step would change nothing but the broadphase's step counters, which
/// are advanced as Bullet's would be (Nothing); or, when code has woken static
/// objects, which Bullet never puts back to sleep, only its collision pass
/// runs, the rest of the step running only if that pass changed a pair or
/// made a contact record (Collision). Found still at the step before, Bullet's
/// own step then released what continuous collision predicted and made none,
/// and reset every body's hit fraction. So what runs after a still spell is
/// what it would have been had Bullet stepped through it.
StepKind advanceWorld(BulletWorld& world, float seconds);
/// The collision objects in the world.
int collisionObjectCount(const BulletWorld& world);
/// The contact records that hold at least one point.
size_t touchingPairCount(const BulletWorld& world);
/// The dynamic bodies that are not asleep.
size_t awakeBodyCount(const BulletWorld& world);
/// Sets a dynamic body's velocities as its freeze factors allow, without waking it.
void placeVelocities(PhysicsBody& b, Vec3 linear, Vec3 angular);
/// Puts a dynamic body to sleep, as Bullet does with one that has rested long enough.
void putToSleep(PhysicsBody& b);
/// Finds the contacts between bodies that are all asleep, as they stand, and
/// keeps every body's activation state. Bullet looks for contacts only where
/// a body is awake, so a world built from bodies that went to sleep touching
/// would otherwise hold none of the contacts a world that ran until they
/// slept keeps (and that wake a pile when something moves under it).
void findRestingContacts(BulletWorld& world);
/// A body to be put where code moved its object.
struct BodyMove {
  PhysicsBody* body;
  Vec3 position;
  Quat rotation;
};
/// Moves bodies as code moved their objects, and records each pose as the
/// last seen. Nothing is left resting on air: what each body touched where it
/// was is woken (one pass over the contacts for all of them), then each body
/// and its trigger go to their poses with no velocity from the jump (the body
/// woken unless static), and what overlaps each at its new place is woken.
void moveBodies(const std::vector<BodyMove>& moves, BulletWorld& world);
/// What taking away or adding a body does to its neighbours: wakes the
/// bodies it has contact points with, or whose broadphase boxes overlap its box.
void wakeTouching(PhysicsBody& b, BulletWorld& world);
void wakeOverlapping(const PhysicsBody& b, BulletWorld& world);
/// The pose of the body's object (the body sits at its centre of mass), as Bullet holds it.
void objectPose(const PhysicsBody& b, Vec3& position, Quat& rotation);
/// Whether two dynamic bodies move alike, bit for bit: pose, velocities (and
/// the ones continuous collision interpolates with), sleep state and timer,
/// and the forces applied since the last step.
bool sameMotion(const PhysicsBody& a, const PhysicsBody& b);
/// Gives dynamic body `to` the motion of `from`, as sameMotion compares it; a
/// body left asleep, whose box Bullet does not refresh, gets its box now.
void copyMotion(const PhysicsBody& from, PhysicsBody& to, BulletWorld& world);
/// Where the body's solid object stands in its world's list of collision
/// objects (the order Bullet visits them in).
int worldIndex(const PhysicsBody& b);

}  // namespace physics_internal

/// The world's access to a RigidBody's link and the values held for it while out of the world.
struct PhysicsWorldAccess {
  static PhysicsBody*& body(RigidBody& r) { return r.body_; }
  /// Gives the held velocities and forces to the body that just entered the world.
  static void handOver(RigidBody& r, PhysicsBody& b) {
    if (r.pendingVelocity_ != Vec3{}) setLinearVelocity(b, r.pendingVelocity_);
    if (r.pendingAngularVelocity_ != Vec3{}) setAngularVelocity(b, r.pendingAngularVelocity_);
    if (r.pendingForce_ != Vec3{}) applyForce(b, r.pendingForce_);
    if (r.pendingTorque_ != Vec3{}) applyTorque(b, r.pendingTorque_);
    clearPending(r);
  }
  static void clearPending(RigidBody& r) {
    r.pendingVelocity_ = r.pendingAngularVelocity_ = r.pendingForce_ = r.pendingTorque_ = Vec3{};
  }
  /// Holds the velocities of a body leaving the world, for when it returns.
  static void keep(RigidBody& r, Vec3 v, Vec3 w) {
    r.pendingVelocity_ = v;
    r.pendingAngularVelocity_ = w;
  }
};

}  // namespace engine
