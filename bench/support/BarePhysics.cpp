#include "bench/support/BarePhysics.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench_support {

using namespace engine;
using namespace engine::physics_internal;

struct BarePhysicsWorld::Impl {
  PhysicsSettings settings;
  BulletWorld world;
  std::unique_ptr<btEmptyShape, void (*)(btEmptyShape*)> empty{makeEmptyShape(), deleteEmptyShape};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in creation order of their objects
  std::vector<Handle<GameObject>> sources;             // the object each body was built from
  std::vector<const PhysicsBody*> twins;               // its body in the engine's world then
  /// The next step's moves; `movesNoted` when follow() found them, else
  /// followMovers() finds them itself.
  std::vector<BodyMove> moves;
  bool movesNoted = false;

  // Runs before any member is destroyed, so world and the shared empty shape still exist here.
  ~Impl() {
    for (auto& b : bodies) destroyBulletObjects(*b, world);
  }

  /// Builds the body of `o`, last in the world, as the engine's world builds it.
  PhysicsBody* add(GameObject& o, const PhysicsBody* twin) {
    BodyPlan plan;
    if (!o.activeInHierarchy() || !describe(o, settings, plan)) return nullptr;
    auto b = std::make_unique<PhysicsBody>();
    b->object = &o;
    b->kind = plan.kind;
    createBulletObjects(*b, plan, world, *empty, settings, o.transform().position(), o.transform().rotation());
    if (plan.kind == BodyKind::Dynamic) {
      placeVelocities(*b, plan.rigidBody->velocity(), plan.rigidBody->angularVelocity());
      // A body the engine has put to sleep sleeps here too, so both worlds do the same work.
      if (plan.rigidBody->isSleeping()) putToSleep(*b);
    }
    b->object = nullptr;  // not kept: `sources` holds it, by handle
    b->lastPosition = o.transform().position();
    b->lastRotation = o.transform().rotation();
    bodies.push_back(std::move(b));
    sources.emplace_back(&o);
    twins.push_back(twin);
    return bodies.back().get();
  }

  void remove(size_t i) {
    PhysicsBody& b = *bodies[i];
    wakeTouching(b, world);
    destroyBulletObjects(b, world);
    const auto at = static_cast<std::ptrdiff_t>(i);
    bodies.erase(bodies.begin() + at);
    sources.erase(sources.begin() + at);
    twins.erase(twins.begin() + at);
  }

  /// Fills `moves` with each body whose object is not where physics last put
  /// or saw it, to go where its object is now. A static or kinematic body
  /// goes by its own last pose; with `dynamicToo`, a dynamic body too, by
  /// what its twin in the engine's world last wrote or saw.
  void findMoves(bool dynamicToo) {
    moves.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
      PhysicsBody& b = *bodies[i];
      const GameObject* o = sources[i].get();
      const PhysicsBody* seen = b.kind != BodyKind::Dynamic ? &b : dynamicToo ? twins[i] : nullptr;
      if (!o || !seen) continue;
      const Vec3 pos = o->transform().position();
      const Quat rot = o->transform().rotation();
      if (pos != seen->lastPosition || rot != seen->lastRotation) moves.push_back({&b, pos, rot});
    }
  }
};

BarePhysicsWorld::BarePhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  PhysicsWorld& physics = physicsWorld(engine);
  physics.flush();
  m.settings = physics.settings();
  installMaterialRules();
  m.world.build(m.settings.gravity, false);  // Bullet's own world, stepped as Bullet steps it
  for (GameObject* o : engine.ordered()) m.add(*o, physics.bodyOf(*o));
  findRestingContacts(m.world);
  // The engine's world takes its next step with every body where it is now,
  // whatever the scene's code does before the bare world's step.
  m.movesNoted = true;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
BarePhysicsWorld::~BarePhysicsWorld() = default;

void BarePhysicsWorld::step() { stepWorld(impl_->world, impl_->settings.fixedStep); }

void BarePhysicsWorld::followMovers() {
  Impl& m = *impl_;
  if (!std::exchange(m.movesNoted, false)) m.findMoves(false);
  moveBodies(m.moves, m.world);
}

void BarePhysicsWorld::removeBodyOf(const GameObject& object) {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.bodies.size(); ++i)
    if (m.sources[i].get() == &object) return m.remove(i);
}

BarePhysicsWorld::Followed BarePhysicsWorld::follow(Engine& engine) {
  Impl& m = *impl_;
  const PhysicsWorld& physics = physicsWorld(engine);
  Followed f;
  for (size_t i = 0; i < m.bodies.size();) {
    const GameObject* o = m.sources[i].get();
    const PhysicsBody* now = o ? physics.bodyOf(*o) : nullptr;
    // A body goes when the engine's world lets its twin go; one the engine's
    // world has still to build, when its object will not be built.
    const bool stays = m.twins[i] ? now == m.twins[i] : o && !o->destroyed() && o->activeInHierarchy();
    if (stays) {
      if (!m.twins[i]) m.twins[i] = now;  // built at the engine's last step, or still to be
      ++i;
      continue;
    }
    m.remove(i);
    ++f.removed;
  }
  // The objects the engine's world built at its last step or builds before
  // its next: an object built here before the engine's world builds it goes
  // in as that world puts it in, at its pose with the velocities its code set.
  std::unordered_set<const GameObject*> have;
  for (const Handle<GameObject>& h : m.sources) have.insert(h.get());
  for (GameObject* o : engine.ordered()) {
    if (have.count(o) || o->destroyed() || !o->activeInHierarchy()) continue;
    const PhysicsBody* twin = physics.bodyOf(*o);
    PhysicsBody* b = m.add(*o, twin);
    if (!b) continue;
    if (twin && b->kind == BodyKind::Dynamic) copyMotion(*twin, *b, m.world);
    wakeOverlapping(*b, m.world);
    ++f.added;
  }
  // What the engine's world moves at its next step: each body whose object's
  // pose is not the one physics last wrote or saw there (a mover, or a body
  // under a moving parent), to where the scene's code has put it now.
  m.findMoves(true);
  m.movesNoted = true;
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    PhysicsBody& b = *m.bodies[i];
    const PhysicsBody* twin = m.twins[i];
    if (!twin) continue;
    if (worldIndex(b) != worldIndex(*twin)) f.reordered = true;
    if (b.kind != BodyKind::Dynamic || sameMotion(*twin, b)) continue;
    copyMotion(*twin, b, m.world);
    ++f.corrected;
  }
  return f;
}

// Seven floats for each dynamic body, in the engine's object order: two bodies give 14.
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
  // Qualified because the member of the same name would hide the free function.
  return static_cast<size_t>(engine::physics_internal::collisionObjectCount(impl_->world));
}

}  // namespace bench_support
