// Physics as a frame system: in the frame's physics phase it runs the fixed
// steps the frame's time asks for and hands each step's trigger and contact
// events to the engine right after that step (Engine::deliverContacts), so a
// hook of one step sees the world as that step left it. It drops the world
// when a scene unloads, and the new scene starts in an empty one.
#pragma once
#include <vector>

#include "engine/core/ContactEvent.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Engine;

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine, PhysicsSettings settings = {});

  PhysicsWorld& world() { return world_; }

  /// The physics of one frame of `frameDelta` seconds: its fixed steps, each
  /// one's events delivered before the next step.
  void step(float frameDelta);

  void onPhysics() override;
  void onSceneUnloaded() override { world_.reset(); }

 private:
  Engine& engine_;
  PhysicsWorld world_;
  std::vector<ContactEvent> events_;  // one step's, kept for its buffer
};

/// The physics system of `engine`, added on first use (engine/runtime adds it
/// in its place in the frame).
PhysicsSystem& physicsSystem(Engine& engine);
/// Its world.
PhysicsWorld& physicsWorld(Engine& engine);

}  // namespace engine
