// Benchmark support: the Bullet world of a running scene with nothing of the
// engine around it, to measure what the engine adds to a physics step.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class BarePhysicsWorld {
 public:
  /// Builds a fresh Bullet world holding the same bodies, shapes, materials and
  /// velocities as the engine's world for its running scene (pending changes
  /// applied first). Independent of the engine afterwards.
  explicit BarePhysicsWorld(Engine& engine);
  ~BarePhysicsWorld();
  BarePhysicsWorld(const BarePhysicsWorld&) = delete;
  BarePhysicsWorld& operator=(const BarePhysicsWorld&) = delete;

  /// One fixed step, as the engine's world takes it; nothing is read or written back.
  void step();
  size_t collisionObjectCount() const;
  /// Position and rotation (x, y, z, qx, qy, qz, qw, normalised as a transform
  /// holds it) of every dynamic body, in the creation order of its objects.
  std::vector<float> dynamicPoses() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
