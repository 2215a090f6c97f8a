// How the engine sets up Bullet: the world, the material rules, and the
// Bullet objects that stand for an object's RigidBody and colliders.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_internal {

namespace {

// Collision filter groups. Pairs exist only where something can move: solids
// against dynamic bodies, triggers against dynamic and kinematic bodies (and a
// moving trigger against static ones). Static-static, kinematic-static,
// kinematic-kinematic and trigger-trigger pairs are never built.
constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kStaticTrigger = 16;
constexpr int kMovingTrigger = 64;

int groupOf(BodyKind k) { return k == BodyKind::Dynamic ? kDynamic : k == BodyKind::Kinematic ? kKinematic : kStatic; }

int maskOf(BodyKind k) {
  switch (k) {
    case BodyKind::Dynamic: return kDynamic | kStatic | kKinematic | kStaticTrigger | kMovingTrigger;
    case BodyKind::Kinematic: return kDynamic | kStaticTrigger | kMovingTrigger;
    case BodyKind::Static: return kDynamic | kMovingTrigger;
  }
  return 0;
}

bool takesOthersMaterial(const btCollisionObject* o) { return o->isStaticObject() && !o->isKinematicObject(); }

template <btScalar (btCollisionObject::*get)() const>
btScalar combine(const btCollisionObject* a, const btCollisionObject* b) {
  if (takesOthersMaterial(a)) return (b->*get)();
  if (takesOthersMaterial(b)) return (a->*get)();
  return ((a->*get)() + (b->*get)()) * btScalar(0.5);
}

struct Leaf {
  btCollisionShape* shape;
  Vec3 offset;        // from the object's origin, scaled
  float volume;
  float innerRadius;  // of the largest sphere inside the shape
};

Vec3 absScale(Vec3 s) {
  // A zero scale would give Bullet degenerate shapes; keep them tiny instead.
  auto f = [](float v) { return std::max(std::fabs(v), 1e-4f); };
  return {f(s.x), f(s.y), f(s.z)};
}

std::vector<Leaf> makeLeaves(const std::vector<Collider*>& colliders, Vec3 lossyScale,
                             std::vector<btCollisionShape*>& owned) {
  Vec3 s = absScale(lossyScale);
  std::vector<Leaf> out;
  for (Collider* c : colliders) {
    Leaf leaf{};
    leaf.offset = scale(c->center(), lossyScale);
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      Vec3 half = scale(box->size(), s) * 0.5f;
      leaf.shape = new btBoxShape(toBt(half));
      leaf.volume = 8 * half.x * half.y * half.z;
      leaf.innerRadius = std::min({half.x, half.y, half.z});
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      float r = sphere->radius() * std::max({s.x, s.y, s.z});
      leaf.shape = new btSphereShape(r);
      leaf.volume = 4.18879f * r * r * r;
      leaf.innerRadius = r;
    } else {
      continue;
    }
    owned.push_back(leaf.shape);
    out.push_back(leaf);
  }
  return out;
}

/// One shape for the leaves, placed relative to `origin`: the leaf itself when
/// it sits there, else a compound.
btCollisionShape* joinLeaves(const std::vector<Leaf>& leaves, Vec3 origin, btCollisionShape* empty,
                             std::vector<btCollisionShape*>& owned) {
  if (leaves.empty()) return empty;
  if (leaves.size() == 1 && leaves[0].offset == origin) return leaves[0].shape;
  auto* compound = new btCompoundShape(false, static_cast<int>(leaves.size()));
  for (const Leaf& l : leaves)
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(l.offset - origin)), l.shape);
  owned.push_back(compound);
  return compound;
}

}  // namespace

namespace {
/// Bullet's pools of contact records and pair algorithms, made and written
/// through when the configuration is made: 4,096 of each by default, a few
/// megabytes touched before the first frame. A stage keeps a few hundred; past
/// the pool Bullet takes records from the heap, so a bigger scene still works.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

struct CollisionKit {
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
};

namespace {

/// The kits no world holds. Never destroyed: a world may outlive the statics
/// at exit, and what the pool holds stays reachable.
struct KitPool {
  std::mutex mutex;
  std::vector<CollisionKit*> free;
};

KitPool& kitPool() {
  static KitPool* pool = new KitPool;
  return *pool;
}

CollisionKit* borrowKit() {
  KitPool& p = kitPool();
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    if (!p.free.empty()) {
      CollisionKit* k = p.free.back();
      p.free.pop_back();
      return k;
    }
  }
  return new CollisionKit;
}

void returnKit(CollisionKit* k) {
  // Contacts left over would reach the next world: such a kit is not reused.
  if (k->dispatcher.getNumManifolds() != 0) {
    delete k;
    return;
  }
  KitPool& p = kitPool();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.free.push_back(k);
}

}  // namespace

namespace {
/// Bullet's near callback, which first asks the dispatcher whether the pair
/// needs testing and refuses a pair with both objects asleep; here that
/// answer comes without the call, for the many sleeping pairs of a pile.
void engineNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->isActive() && !b->isActive()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
/// A body's mark (in Bullet's third user index) that it was asleep and still
/// when its motion was last predicted.
constexpr int kPredictedStill = 1;
}  // namespace

/// Bullet's world as the engine steps it: bodies asleep since the last step
/// are not predicted again, islands are found again only when what they are
/// found from changed, and a step of a still world may run only the
/// collision pass (advanceWorld).
class EngineDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  EngineDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    m_broadphasePairCache->getOverlappingPairCache()->setInternalGhostPairCallback(&pairChanges_);
  }
  ~EngineDynamicsWorld() override {
    m_broadphasePairCache->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
  }

  // An object added or removed: the islands are found again.
  void addCollisionObject(btCollisionObject* object, int group, int mask) override {
    ++objectChanges_;
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  }
  void removeCollisionObject(btCollisionObject* object) override {
    ++objectChanges_;
    btDiscreteDynamicsWorld::removeCollisionObject(object);
  }
  void removeRigidBody(btRigidBody* body) override {
    ++objectChanges_;
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

  /// Bullet's islands, the sets of moving bodies joined by broadphase pairs,
  /// are found again at every step from every pair. They depend only on the
  /// collision objects (their order, and which are static or kinematic), on
  /// the broadphase's pairs in their order, and on predicted contacts and
  /// constraints. While none of these changed since they were last found,
  /// they are what they were then: the island manager's sets are put back as
  /// that pass left them, and every object gets the island, companion and
  /// hit fraction the pass gives it.
  void calculateSimulationIslands() override {
    if (islandsStand()) {
      restoreIslands();
      return;
    }
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    saveIslands();
  }

  /// Bullet's motion prediction (damping, then the pose the body's velocities
  /// lead to, kept as its interpolation pose), passing over a body asleep with
  /// no velocity at this step's start and at the last one's. Bullet moves only
  /// awake bodies, and code that moves a body wakes it, so such a body is
  /// where it was when last predicted, and damping no velocity keeps none:
  /// predicting it again gives exactly what it holds.
  void predictUnconstraintMotion(btScalar seconds) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      const bool still = body->getActivationState() == ISLAND_SLEEPING && body->getLinearVelocity().isZero() &&
                         body->getAngularVelocity().isZero();
      const bool stillBefore = body->getUserIndex3() == kPredictedStill;
      body->setUserIndex3(still ? kPredictedStill : -1);
      if (still && stillBefore) continue;
      body->applyDamping(seconds);
      body->predictIntegratedTransform(seconds, body->getInterpolationWorldTransform());
    }
  }

  /// A step of a world whose moving bodies all sleep while static ones are
  /// awake. The collision pass runs as Bullet's own step runs it. If it
  /// changed no pair (no box left its place) and made no contact record, the
  /// rest would only sort the sleeping islands again and leave them alone;
  /// otherwise it runs as in Bullet's step.
  void collisionStep(btScalar seconds, const btDbvtBroadphase& bp) {
    updateAabbs();
    const bool boxesMoved = bp.m_needcleanup;
    computeOverlappingPairs();
    const int records = m_dispatcher1->getNumManifolds();
    m_dispatcher1->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                             m_dispatcher1);
    if (!boxesMoved && records == m_dispatcher1->getNumManifolds()) return;
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = seconds;
    solveConstraints(getSolverInfo());
    integrateTransforms(seconds);
    updateActions(seconds);
    updateActivationState(seconds);
    synchronizeMotionStates();
    clearForces();
  }

 private:
  /// Counts the pairs the broadphase adds and removes.
  struct PairChanges final : btOverlappingPairCallback {
    uint64_t count = 0;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override {
      ++count;
      return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*, btDispatcher*) override {
      ++count;
      return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override { ++count; }
  };

  bool islandsStand() {
    return islandsSaved_ && objectChanges_ == savedObjectChanges_ && pairChanges_.count == savedPairChanges_ &&
           m_broadphasePairCache->getOverlappingPairCache()->getNumOverlappingPairs() == savedPairs_ &&
           m_predictiveManifolds.size() == 0 && m_constraints.size() == 0 &&
           savedTags_.size() == static_cast<size_t>(m_collisionObjects.size()) &&
           static_cast<size_t>(getSimulationIslandManager()->getUnionFind().getNumElements()) == savedSets_.size();
  }

  void saveIslands() {
    islandsSaved_ = m_predictiveManifolds.size() == 0 && m_constraints.size() == 0;
    if (!islandsSaved_) return;
    btUnionFind& sets = getSimulationIslandManager()->getUnionFind();
    savedSets_.resize(static_cast<size_t>(sets.getNumElements()));
    for (int i = 0; i < sets.getNumElements(); ++i) savedSets_[static_cast<size_t>(i)] = sets.getElement(i);
    savedTags_.resize(static_cast<size_t>(m_collisionObjects.size()));
    for (int i = 0; i < m_collisionObjects.size(); ++i)
      savedTags_[static_cast<size_t>(i)] = m_collisionObjects[i]->getIslandTag();
    savedObjectChanges_ = objectChanges_;
    savedPairChanges_ = pairChanges_.count;
    savedPairs_ = m_broadphasePairCache->getOverlappingPairCache()->getNumOverlappingPairs();
  }

  void restoreIslands() {
    btUnionFind& sets = getSimulationIslandManager()->getUnionFind();
    for (int i = 0; i < sets.getNumElements(); ++i) sets.getElement(i) = savedSets_[static_cast<size_t>(i)];
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      o->setIslandTag(savedTags_[static_cast<size_t>(i)]);
      o->setCompanionId(o->isStaticOrKinematicObject() ? -2 : -1);
      o->setHitFraction(btScalar(1));
    }
  }

  PairChanges pairChanges_;
  uint64_t objectChanges_ = 0;
  bool islandsSaved_ = false;
  uint64_t savedObjectChanges_ = 0, savedPairChanges_ = 0;
  int savedPairs_ = 0;
  std::vector<btElement> savedSets_;
  std::vector<int> savedTags_;
};

BulletWorld::BulletWorld() = default;
BulletWorld::~BulletWorld() { reset(); }

void BulletWorld::build(Vec3 gravity, bool engineSteps) {
  reset();
  kit = borrowKit();
  dispatcher = &kit->dispatcher;
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The dispatcher is lent to one world at a time, and each sets its own.
  dispatcher->setNearCallback(engineSteps ? &engineNearCallback : &btCollisionDispatcher::defaultNearCallback);
  if (engineSteps) {
    auto w = std::make_unique<EngineDynamicsWorld>(dispatcher, broadphase.get(), solver.get(), &kit->config);
    engineWorld = w.get();
    world = std::move(w);
  } else {
    engineWorld = nullptr;
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher, broadphase.get(), solver.get(), &kit->config);
  }
  world->setGravity(toBt(gravity));
  // Static objects' boxes change only when they are teleported, which updates them.
  world->setForceUpdateAllAabbs(false);
  stillLastStep = false;
}

void BulletWorld::reset() {
  world.reset();
  engineWorld = nullptr;
  solver.reset();
  broadphase.reset();
  if (kit) returnKit(kit);
  kit = nullptr;
  dispatcher = nullptr;
}

void installMaterialRules() {
  gCalculateCombinedFrictionCallback = &combine<&btCollisionObject::getFriction>;
  gCalculateCombinedRestitutionCallback = &combine<&btCollisionObject::getRestitution>;
  gCalculateCombinedRollingFrictionCallback = &combine<&btCollisionObject::getRollingFriction>;
  gCalculateCombinedSpinningFrictionCallback = &combine<&btCollisionObject::getSpinningFriction>;
}

bool describe(const GameObject& o, const PhysicsSettings& world, BodyPlan& out) {
  out = BodyPlan{};
  bool sphere = false;
  for (auto& c : o.components()) {
    auto* col = dynamic_cast<Collider*>(c.get());
    if (!col) continue;
    if (col->isTrigger()) {
      out.triggers.push_back(col);
    } else {
      out.solid.push_back(col);
      sphere = sphere || dynamic_cast<SphereCollider*>(col) != nullptr;
    }
  }
  out.rigidBody = o.getComponent<RigidBody>();
  if (!out.rigidBody && out.solid.empty() && out.triggers.empty()) return false;
  if (out.rigidBody) {
    out.settings = out.rigidBody->settings();
    out.kind = out.settings.kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (!out.settings.rollingFriction) out.settings.rollingFriction = sphere ? world.sphereRollingFriction : 0.0f;
    if (!out.settings.spinningFriction) out.settings.spinningFriction = sphere ? world.sphereSpinningFriction : 0.0f;
  } else {
    out.kind = BodyKind::Static;
    out.settings.rollingFriction = 0.0f;
    out.settings.spinningFriction = 0.0f;
  }
  return true;
}

void createBulletObjects(PhysicsBody& b, const BodyPlan& plan, BulletWorld& w, btEmptyShape& empty,
                         const PhysicsSettings& settings, Vec3 position, Quat rotation) {
  const RigidBodySettings& rs = plan.settings;
  Vec3 lossy = b.object->transform().lossyScale();
  bool dynamic = plan.kind == BodyKind::Dynamic;

  std::vector<Leaf> solid = makeLeaves(plan.solid, lossy, b.shapes);
  // The Bullet body sits at the centre of mass, the volume-weighted mean of the shapes.
  Vec3 com;
  if (dynamic && !solid.empty()) {
    float total = 0;
    for (const Leaf& l : solid) {
      com += l.offset * l.volume;
      total += l.volume;
    }
    com = com / total;
  }
  b.centerOfMass = com;
  b.offCenter = com != Vec3{};
  btCollisionShape* shape = joinLeaves(solid, com, &empty, b.shapes);

  btScalar mass = dynamic ? rs.mass : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic) {
    if (solid.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of radius 0.5
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  btTransform objectPose(toBt(rotation), toBt(position));
  btTransform bodyPose = b.offCenter ? objectPose * btTransform(btQuaternion::getIdentity(), toBt(com)) : objectPose;

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyPose;
  info.m_friction = rs.friction;
  info.m_rollingFriction = rs.rollingFriction.value_or(0.0f);
  info.m_spinningFriction = rs.spinningFriction.value_or(0.0f);
  info.m_restitution = rs.restitution;
  info.m_linearDamping = rs.linearDamping;
  info.m_angularDamping = rs.angularDamping;
  info.m_linearSleepingThreshold = settings.sleepLinearSpeed;
  info.m_angularSleepingThreshold = settings.sleepAngularSpeed;
  auto* body = new btRigidBody(info);
  b.solid = body;
  if (plan.kind == BodyKind::Kinematic) {
    // Bullet marks every massless body static; a kinematic one must not be, or
    // the world never treats it as moving.
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    // Not kept awake: an awake kinematic body keeps everything touching it awake.
    // It sleeps when it stops moving and is woken when code moves it.
  }
  if (dynamic) {
    if (!rs.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const auto& fp = rs.freezePosition;
    const auto& fr = rs.freezeRotation;
    body->setLinearFactor(btVector3(fp[0] ? 0 : 1, fp[1] ? 0 : 1, fp[2] ? 0 : 1));
    body->setAngularFactor(btVector3(fr[0] ? 0 : 1, fr[1] ? 0 : 1, fr[2] ? 0 : 1));
    if (rs.continuous && !solid.empty()) {
      float inner = solid[0].innerRadius;
      for (const Leaf& l : solid) inner = std::min(inner, l.innerRadius);
      // Sweep whenever a step moves the body by more than half its thinnest extent.
      body->setCcdMotionThreshold(inner * 0.5f);
      body->setCcdSweptSphereRadius(inner * 0.9f);
    }
  }
  body->setUserPointer(&b.solidRole);
  // A body without solid colliders only carries velocities: it touches nothing.
  w.world->addRigidBody(body, groupOf(plan.kind), solid.empty() ? 0 : maskOf(plan.kind));

  if (!plan.triggers.empty()) {
    std::vector<Leaf> leaves = makeLeaves(plan.triggers, lossy, b.shapes);
    auto* trigger = new btCollisionObject();
    trigger->setCollisionShape(joinLeaves(leaves, Vec3{}, &empty, b.shapes));
    trigger->setWorldTransform(objectPose);
    bool moving = plan.kind != BodyKind::Static;
    trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                               (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    trigger->setUserPointer(&b.triggerRole);
    if (moving) {
      trigger->setActivationState(DISABLE_DEACTIVATION);
      w.world->addCollisionObject(trigger, kMovingTrigger, kDynamic | kStatic | kKinematic);
    } else {
      w.world->addCollisionObject(trigger, kStaticTrigger, kDynamic | kKinematic);
      trigger->setActivationState(ISLAND_SLEEPING);
    }
    body->setIgnoreCollisionCheck(trigger, true);
    b.trigger = trigger;
  }
}

namespace {

/// Removing an object from the world drops the pairs it is in and their
/// contacts, but not the contacts continuous collision predicted in the last
/// step: the world owns those and releases them only when the next step
/// starts. Until then they would name a deleted object. Emptied and detached
/// here instead, and still released by the world at the next step, so the
/// dispatcher keeps its other contacts in the same order.
void detachPredictedContacts(btDispatcher& d, const btCollisionObject* o) {
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getBody0() != o && m->getBody1() != o) continue;
    m->clearManifold();
    m->setBodies(nullptr, nullptr);
  }
}

}  // namespace

void destroyBulletObjects(PhysicsBody& b, BulletWorld& w) {
  if (b.trigger) {
    w.world->removeCollisionObject(b.trigger);
    detachPredictedContacts(*w.dispatcher, b.trigger);
    delete b.trigger;
    b.trigger = nullptr;
  }
  if (b.solid) {
    w.world->removeRigidBody(b.solid);
    detachPredictedContacts(*w.dispatcher, b.solid);
    delete b.solid;
    b.solid = nullptr;
  }
  for (btCollisionShape* s : b.shapes) delete s;
  b.shapes.clear();
}

btEmptyShape* makeEmptyShape() { return new btEmptyShape(); }
void deleteEmptyShape(btEmptyShape* shape) { delete shape; }

void stepWorld(BulletWorld& w, float seconds) { w.world->stepSimulation(seconds, 0, seconds); }

namespace {

/// How much of a Bullet step the world needs now.
StepKind stepNeed(const BulletWorld& w) {
  const btDbvtBroadphase& bp = *w.broadphase;
  // A removal leaves a pair check owed; the fixed tree is rebalanced a little
  // each step for a while after boxes joined it.
  if (bp.m_fixedleft != 0 || bp.m_needcleanup || bp.m_deferedcollide) return StepKind::Full;
  if (w.world->getNumConstraints() != 0) return StepKind::Full;
  int awakeStatic = 0;
  const btCollisionObjectArray& objects = w.world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    if (o->isStaticObject()) {
      if (!o->isActive()) continue;
      // Bullet refreshes an awake object's box every step, which keeps it in
      // the dynamic tree; one not there yet moves across in this step.
      const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return StepKind::Full;
      ++awakeStatic;
      continue;
    }
    if (o->getActivationState() != ISLAND_SLEEPING) return StepKind::Full;
    if (const btRigidBody* b = btRigidBody::upcast(o)) {
      if (!b->getLinearVelocity().isZero() || !b->getAngularVelocity().isZero() || !b->getTotalForce().isZero() ||
          !b->getTotalTorque().isZero())
        return StepKind::Full;
    }
  }
  // Anything else in the dynamic tree moved, or was added, since the step
  // before last, and leaves it in this step.
  if (bp.m_sets[btDbvtBroadphase::DYNAMIC_SET].m_leaves != awakeStatic) return StepKind::Full;
  return awakeStatic ? StepKind::Collision : StepKind::Nothing;
}

/// What a step with nothing to do changes in the broadphase: its stage moves
/// on, its update statistics halve, its pass count grows.
void countStillStep(btDbvtBroadphase& bp) {
  bp.m_stageCurrent = (bp.m_stageCurrent + 1) % btDbvtBroadphase::STAGECOUNT;
  bp.m_updates_ratio = bp.m_updates_call > 0 ? bp.m_updates_done / static_cast<btScalar>(bp.m_updates_call) : 0;
  bp.m_updates_done /= 2;
  bp.m_updates_call /= 2;
  ++bp.m_pid;
  bp.m_newpairs = 1;
}

}  // namespace

StepKind advanceWorld(BulletWorld& w, float seconds) {
  if (!w.engineWorld) {
    stepWorld(w, seconds);
    return StepKind::Full;
  }
  const StepKind need = stepNeed(w);
  const bool stillBefore = w.stillLastStep;
  w.stillLastStep = need != StepKind::Full;
  if (!stillBefore || need == StepKind::Full) {
    stepWorld(w, seconds);
    return StepKind::Full;
  }
  if (need == StepKind::Nothing) {
    countStillStep(*w.broadphase);
    return StepKind::Nothing;
  }
  w.engineWorld->collisionStep(seconds, *w.broadphase);
  return StepKind::Collision;
}

int collisionObjectCount(const BulletWorld& w) { return w.world->getNumCollisionObjects(); }

size_t touchingPairCount(const BulletWorld& w) {
  size_t n = 0;
  for (int i = 0, k = w.dispatcher->getNumManifolds(); i < k; ++i)
    if (w.dispatcher->getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
  return n;
}

void placeVelocities(PhysicsBody& b, Vec3 linear, Vec3 angular) {
  b.solid->setLinearVelocity(toBt(linear) * b.solid->getLinearFactor());
  b.solid->setAngularVelocity(toBt(angular) * b.solid->getAngularFactor());
}

void putToSleep(PhysicsBody& b) { b.solid->setActivationState(ISLAND_SLEEPING); }

size_t awakeBodyCount(const BulletWorld& w) {
  size_t n = 0;
  const btCollisionObjectArray& objects = w.world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (!objects[i]->isStaticOrKinematicObject() && objects[i]->isActive()) ++n;
  return n;
}

void findRestingContacts(BulletWorld& w) {
  // Bullet tests a pair when either side is active. For this one pass the
  // sleeping dynamic bodies count as active and the awake ones as asleep, so
  // only pairs with no awake side are tested: a pair with one finds its
  // contacts in the first step, as it does in a world that keeps running.
  btCollisionObjectArray& objects = w.world->getCollisionObjectArray();
  std::vector<int> states(static_cast<size_t>(objects.size()));
  bool asleep = false;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const int state = states[static_cast<size_t>(i)] = o->getActivationState();
    if (o->isStaticOrKinematicObject() || btRigidBody::upcast(o) == nullptr) continue;
    asleep = asleep || state == ISLAND_SLEEPING;
    o->forceActivationState(state == ISLAND_SLEEPING ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  if (asleep) w.world->performDiscreteCollisionDetection();
  for (int i = 0; i < objects.size(); ++i) objects[i]->forceActivationState(states[static_cast<size_t>(i)]);
}

namespace {
/// Activates every dynamic body whose broadphase box overlaps the queried box.
struct WakeOverlapping : btBroadphaseAabbCallback {
  const btCollisionObject* self0;
  const btCollisionObject* self1;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o != self0 && o != self1 && !o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

/// Wakes what has contact points with a body marked `moving`.
void wakeTouchingMoving(BulletWorld& world) {
  btDispatcher* d = world.dispatcher;
  for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    // Empty ones include the predicted contacts of removed objects, which name no object.
    if (m->getNumContacts() == 0) continue;
    auto* r0 = static_cast<const CollisionRole*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<const CollisionRole*>(m->getBody1()->getUserPointer());
    const PhysicsBody* b0 = r0 ? r0->body : nullptr;
    const PhysicsBody* b1 = r1 ? r1->body : nullptr;
    if (b0 == b1) continue;  // a body's own solid and trigger, or two unknown objects
    if (b0 && b0->moving) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
    if (b1 && b1->moving) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
  }
}
}  // namespace

void moveBodies(const std::vector<BodyMove>& moves, BulletWorld& world) {
  if (moves.empty()) return;
  for (const BodyMove& mv : moves) mv.body->moving = true;
  wakeTouchingMoving(world);
  for (const BodyMove& mv : moves) {
    PhysicsBody& b = *mv.body;
    b.moving = false;
    btTransform objectPose(toBt(mv.rotation), toBt(mv.position));
    btTransform bodyPose = b.offCenter ? objectPose * btTransform(btQuaternion::getIdentity(), toBt(b.centerOfMass))
                                       : objectPose;
    b.solid->setWorldTransform(bodyPose);
    // Equal interpolation pose: a moved kinematic body gets no velocity from the jump.
    b.solid->setInterpolationWorldTransform(bodyPose);
    if (b.kind != BodyKind::Static) b.solid->activate(true);
    world.world->updateSingleAabb(b.solid);
    if (b.trigger) {
      b.trigger->setWorldTransform(objectPose);
      world.world->updateSingleAabb(b.trigger);
    }
    wakeOverlapping(b, world);
    b.lastPosition = mv.position;
    b.lastRotation = mv.rotation;
  }
}

void wakeTouching(PhysicsBody& b, BulletWorld& world) {
  b.moving = true;
  wakeTouchingMoving(world);
  b.moving = false;
}

void wakeOverlapping(const PhysicsBody& b, BulletWorld& world) {
  WakeOverlapping cb;
  cb.self0 = b.solid;
  cb.self1 = b.trigger;
  for (btCollisionObject* o : {static_cast<btCollisionObject*>(b.solid), b.trigger}) {
    if (!o || !o->getBroadphaseHandle()) continue;
    btBroadphaseProxy* p = o->getBroadphaseHandle();
    world.broadphase->aabbTest(p->m_aabbMin, p->m_aabbMax, cb);
  }
}

void objectPose(const PhysicsBody& b, Vec3& position, Quat& rotation) {
  btTransform pose = b.solid->getWorldTransform();
  if (b.offCenter) pose = pose * btTransform(btQuaternion::getIdentity(), -toBt(b.centerOfMass));
  position = fromBt(pose.getOrigin());
  rotation = fromBt(pose.getRotation());
}

namespace {

bool sameVector(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

bool sameTransform(const btTransform& a, const btTransform& b) {
  for (int r = 0; r < 3; ++r)
    if (!sameVector(a.getBasis()[r], b.getBasis()[r])) return false;
  return sameVector(a.getOrigin(), b.getOrigin());
}

}  // namespace

bool sameMotion(const PhysicsBody& a, const PhysicsBody& b) {
  const btRigidBody& x = *a.solid;
  const btRigidBody& y = *b.solid;
  return x.getActivationState() == y.getActivationState() && x.getDeactivationTime() == y.getDeactivationTime() &&
         sameTransform(x.getWorldTransform(), y.getWorldTransform()) &&
         sameTransform(x.getInterpolationWorldTransform(), y.getInterpolationWorldTransform()) &&
         sameVector(x.getLinearVelocity(), y.getLinearVelocity()) &&
         sameVector(x.getAngularVelocity(), y.getAngularVelocity()) &&
         sameVector(x.getInterpolationLinearVelocity(), y.getInterpolationLinearVelocity()) &&
         sameVector(x.getInterpolationAngularVelocity(), y.getInterpolationAngularVelocity()) &&
         sameVector(x.getTotalForce(), y.getTotalForce()) && sameVector(x.getTotalTorque(), y.getTotalTorque());
}

void copyMotion(const PhysicsBody& from, PhysicsBody& to, BulletWorld& w) {
  const btRigidBody& x = *from.solid;
  btRigidBody& y = *to.solid;
  y.setWorldTransform(x.getWorldTransform());
  y.setInterpolationWorldTransform(x.getInterpolationWorldTransform());
  y.setLinearVelocity(x.getLinearVelocity());
  y.setAngularVelocity(x.getAngularVelocity());
  y.setInterpolationLinearVelocity(x.getInterpolationLinearVelocity());
  y.setInterpolationAngularVelocity(x.getInterpolationAngularVelocity());
  y.forceActivationState(x.getActivationState());
  y.setDeactivationTime(x.getDeactivationTime());
  // The forces code applied since the last step (Bullet clears them after each).
  y.clearForces();
  y.applyCentralForce(x.getTotalForce());
  y.applyTorque(x.getTotalTorque());
  if (!y.isActive()) w.world->updateSingleAabb(&y);
}

int worldIndex(const PhysicsBody& b) { return b.solid->getWorldArrayIndex(); }

}  // namespace engine::physics_internal
