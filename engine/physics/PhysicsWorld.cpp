#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::reset() {}
void PhysicsWorld::step(float) {}

}  // namespace engine

namespace engine {
class Registry;
void registerPhysicsComponents(Registry&) {}
}  // namespace engine
