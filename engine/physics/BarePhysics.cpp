/*
 * Copies the active physics objects of a scene into a separate Bullet world, which then steps and
 * reports poses without using the scene. Pending changes are flushed before settings and objects
 * are read.
 */
#include "engine/physics/BarePhysics.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using namespace physics_internal;

struct BarePhysicsWorld::Impl {
  PhysicsSettings settings;
  BulletWorld world;
  btEmptyShape empty;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;

  // Runs before the members are destroyed, since removing a body needs the world and dispatcher
  // alive.
  ~Impl() {
    for (auto& b : bodies) destroyBulletObjects(*b, world);
  }
};

BarePhysicsWorld::BarePhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  physicsWorld(engine).flush();
  m.settings = physicsWorld(engine).settings();
  installMaterialRules();
  m.world.build(m.settings.gravity);
  for (GameObject* o : engine.ordered()) {
    BodyPlan plan;
    if (!o->activeInHierarchy() || !describe(*o, m.settings, plan)) continue;
    auto b = std::make_unique<PhysicsBody>();
    // createBulletObjects reads the scale through this pointer, so it is set first.
    b->object = o;
    b->kind = plan.kind;
    createBulletObjects(*b, plan, m.world, m.empty, m.settings, o->transform().position(), o->transform().rotation());
    if (plan.kind == BodyKind::Dynamic) {
      // The factor zeroes frozen axes: velocity (3, 4, 0) with y frozen becomes (3, 0, 0).
      b->solid->setLinearVelocity(toBt(plan.rigidBody->velocity()) * b->solid->getLinearFactor());
      b->solid->setAngularVelocity(toBt(plan.rigidBody->angularVelocity()) * b->solid->getAngularFactor());
    }
    b->object = nullptr;  // not kept: the bare world never looks back at the scene
    m.bodies.push_back(std::move(b));
  }
}

BarePhysicsWorld::~BarePhysicsWorld() = default;

void BarePhysicsWorld::step() {
  // With zero substeps Bullet takes one step of exactly the given length and accumulates no time.
  impl_->world.world->stepSimulation(impl_->settings.fixedStep, 0, impl_->settings.fixedStep);
}

std::vector<float> BarePhysicsWorld::dynamicPoses() const {
  std::vector<float> out;
  for (auto& b : impl_->bodies) {
    if (b->kind != BodyKind::Dynamic) continue;
    btTransform pose = b->solid->getWorldTransform();
    // Bullet's pose is at the centre of mass; with centre (1, 0, 0) and no rotation, a body at x =
    // 5 gives 4.
    if (b->offCenter) pose = pose * btTransform(btQuaternion::getIdentity(), -toBt(b->centerOfMass));
    Quat q = fromBt(pose.getRotation()).normalized();  // as a transform holds it
    const btVector3& p = pose.getOrigin();
    out.insert(out.end(), {p.x(), p.y(), p.z(), q.x, q.y, q.z, q.w});
  }
  return out;
}

size_t BarePhysicsWorld::collisionObjectCount() const {
  return static_cast<size_t>(impl_->world.world->getNumCollisionObjects());
}

}  // namespace engine
