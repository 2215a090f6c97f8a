// Rigid-body physics of the running scene (Bullet behind this interface).
// One world per scene: reset() at every scene load builds a fresh one.
#pragma once
#include <memory>

namespace engine {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();

  /// Throws the world away and builds a new, empty one (bodies of objects
  /// that survive the load are added again).
  void reset();
  /// Advances by the frame's delta in fixed 1/60 s steps, then delivers
  /// trigger and contact hooks.
  void step(float frameDelta);

 private:
  Engine& engine_;
};

}  // namespace engine
