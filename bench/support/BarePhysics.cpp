#include "bench/support/BarePhysics.h"

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsSystem.h"

namespace bench_support {

using namespace engine;
using namespace engine::physics_internal;

struct BarePhysicsWorld::Impl {
  PhysicsSettings settings;
  BulletWorld world;
  std::unique_ptr<btEmptyShape, void (*)(btEmptyShape*)> empty{makeEmptyShape(), deleteEmptyShape};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<const GameObject*> sources;  // the object each body was built from
  /// The bodies that are not simulated and the engine objects they follow.
  struct Mover {
    PhysicsBody* body;
    Handle<GameObject> source;
  };
  std::vector<Mover> movers;
  std::vector<BodyMove> moves;  // this step's, kept for its buffer

  ~Impl() {
    for (auto& b : bodies) destroyBulletObjects(*b, world);
  }
};

BarePhysicsWorld::BarePhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  PhysicsWorld& physics = physicsWorld(engine);
  physics.flush();
  m.settings = physics.settings();
  installMaterialRules();
  m.world.build(m.settings.gravity, false);  // Bullet's own world, stepped as Bullet steps it
  for (GameObject* o : engine.ordered()) {
    BodyPlan plan;
    if (!o->activeInHierarchy() || !describe(*o, m.settings, plan)) continue;
    auto b = std::make_unique<PhysicsBody>();
    b->object = o;
    b->kind = plan.kind;
    createBulletObjects(*b, plan, m.world, *m.empty, m.settings, o->transform().position(), o->transform().rotation());
    if (plan.kind == BodyKind::Dynamic) {
      placeVelocities(*b, plan.rigidBody->velocity(), plan.rigidBody->angularVelocity());
      // A body the engine has put to sleep sleeps here too, so both worlds do the same work.
      if (plan.rigidBody->isSleeping()) putToSleep(*b);
    }
    b->object = nullptr;  // not kept: only a mover looks back, at its pose
    b->lastPosition = o->transform().position();
    b->lastRotation = o->transform().rotation();
    if (plan.kind != BodyKind::Dynamic) m.movers.push_back({b.get(), o});
    m.bodies.push_back(std::move(b));
    m.sources.push_back(o);
  }
  findRestingContacts(m.world);
}

BarePhysicsWorld::~BarePhysicsWorld() = default;

void BarePhysicsWorld::step() { stepWorld(impl_->world, impl_->settings.fixedStep); }

void BarePhysicsWorld::followMovers() {
  std::vector<BodyMove>& moves = impl_->moves;
  moves.clear();
  for (Impl::Mover& m : impl_->movers) {
    const GameObject* o = m.source.get();
    if (!o) continue;
    Vec3 pos = o->transform().position();
    Quat rot = o->transform().rotation();
    if (pos != m.body->lastPosition || rot != m.body->lastRotation) moves.push_back({m.body, pos, rot});
  }
  moveBodies(moves, impl_->world);
}

void BarePhysicsWorld::removeBodyOf(const GameObject& object) {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    if (m.sources[i] != &object) continue;
    PhysicsBody& b = *m.bodies[i];
    wakeTouching(b, m.world);
    destroyBulletObjects(b, m.world);
    std::erase_if(m.movers, [&](const Impl::Mover& mv) { return mv.body == &b; });
    m.bodies.erase(m.bodies.begin() + static_cast<std::ptrdiff_t>(i));
    m.sources.erase(m.sources.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

std::vector<float> BarePhysicsWorld::dynamicPoses() const {
  std::vector<float> out;
  for (auto& b : impl_->bodies) {
    if (b->kind != BodyKind::Dynamic) continue;
    Vec3 p;
    Quat q;
    objectPose(*b, p, q);
    q = q.normalized();  // as a transform holds it
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

size_t BarePhysicsWorld::touchingPairCount() const { return engine::physics_internal::touchingPairCount(impl_->world); }

size_t BarePhysicsWorld::awakeBodyCount() const { return engine::physics_internal::awakeBodyCount(impl_->world); }

size_t BarePhysicsWorld::collisionObjectCount() const {
  return static_cast<size_t>(engine::physics_internal::collisionObjectCount(impl_->world));
}

}  // namespace bench_support
