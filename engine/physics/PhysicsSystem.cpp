/*
 * Turns frame time into fixed physics steps, and creates the system on first request.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"

namespace engine {

PhysicsSystem::PhysicsSystem(Engine& engine, PhysicsSettings settings)
    : engine_(engine), world_(engine, settings) {}

void PhysicsSystem::step(float frameDelta) {
  // With a fixedStep of 0.02 and at least two steps allowed, 0.05 s runs two and carries 0.01 s
  // over.
  const int steps = world_.stepsFor(frameDelta);
  for (int i = 0; i < steps; ++i) {
    world_.step(events_);
    engine_.deliverContacts(events_);
  }
}

void PhysicsSystem::onPhysics() { step(engine_.clock().deltaTime()); }

PhysicsSystem& physicsSystem(Engine& engine) {
  if (auto* s = engine.system<PhysicsSystem>()) return *s;
  return engine.addSystem<PhysicsSystem>(engine);
}

PhysicsWorld& physicsWorld(Engine& engine) { return physicsSystem(engine).world(); }

}  // namespace engine
