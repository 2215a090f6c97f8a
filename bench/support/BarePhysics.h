// The bare-physics comparison, for the physics benchmark and the test that
// keeps it honest: the Bullet world of a running scene with nothing of the
// engine around it, to measure what the engine adds to a physics step. It is
// built from the engine's own physics pieces (engine/physics/PhysicsInternals.h),
// so both worlds hold the same bodies.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}

namespace bench_support {

class BarePhysicsWorld {
 public:
  /// Builds a fresh Bullet world holding the same bodies, shapes, materials and
  /// velocities as the engine's world for its running scene (pending changes
  /// applied first); the bodies asleep there start asleep, with the contacts
  /// between them found. Independent of the engine afterwards, but for
  /// follow(). Built before a scene's first step, it steps as the engine's
  /// world does, bit for bit.
  explicit BarePhysicsWorld(engine::Engine& engine);
  ~BarePhysicsWorld();
  BarePhysicsWorld(const BarePhysicsWorld&) = delete;
  BarePhysicsWorld& operator=(const BarePhysicsWorld&) = delete;

  /// One fixed step, as the engine's world takes it; nothing is read or written back.
  void step();
  /// Moves the bodies the scene's code moves (static and kinematic ones:
  /// platforms, movers, rotators) to where the engine's objects now are, as a
  /// program of bare Bullet moves its own before each step, waking what it
  /// touches and overlaps so nothing rests on air; a body that did not move
  /// is left alone, and dynamic bodies are never placed. After follow(), it
  /// makes the moves follow() found instead.
  void followMovers();
  /// Takes out the body built from `object`, as the engine's world does when
  /// the object is deactivated: what touched it is woken first.
  void removeBodyOf(const engine::GameObject& object);
  /// What follow() found.
  struct Followed {
    size_t removed = 0, added = 0;
    /// Dynamic bodies given their twins' motion.
    size_t corrected = 0;
    /// The two worlds do not visit their collision objects in the same order.
    bool reordered = false;
  };
  /// Does to this world what the engine's code did to its own, between the
  /// steps of both (each world having taken as many):
  ///   - takes out, in creation order, the bodies whose twins left the
  ///     engine's world or were rebuilt there, waking what touched them, as
  ///     the engine does;
  ///   - adds the bodies of objects the engine's world built at its last step
  ///     (with their twins' motion) or builds before its next one (at their
  ///     poses, with the velocities code set), in creation order;
  ///   - gives each dynamic body whose motion is not bit for bit its twin's
  ///     (a velocity or force code set) the twin's;
  ///   - finds the moves the engine's world makes before its next step (every
  ///     body whose object code moved, a body under a moving parent too) for
  ///     the next followMovers().
  /// A world built at the load, before the first step, and stepped alike
  /// then takes each step as the engine's world takes it, bit for bit.
  Followed follow(engine::Engine& engine);
  size_t collisionObjectCount() const;
  /// Contact records holding a point, as PhysicsWorld::touchingPairCount.
  size_t touchingPairCount() const;
  /// Dynamic bodies not asleep, as PhysicsWorld::awakeBodyCount.
  size_t awakeBodyCount() const;
  /// Position and rotation (x, y, z, qx, qy, qz, qw, normalised as a transform
  /// holds it) of every dynamic body, in the creation order of its objects.
  std::vector<float> dynamicPoses() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench_support
