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
  /// between them found. Independent of the engine afterwards.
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
  /// is left alone, and dynamic bodies are never placed.
  void followMovers();
  /// Takes out the body built from `object`, as the engine's world does when
  /// the object is deactivated: what touched it is woken first.
  void removeBodyOf(const engine::GameObject& object);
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
