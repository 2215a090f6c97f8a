#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_internal;

// ---------------------------------------------------------------- body operations

Vec3 linearVelocity(const PhysicsBody& b) { return fromBt(b.solid->getLinearVelocity()); }
Vec3 angularVelocity(const PhysicsBody& b) { return fromBt(b.solid->getAngularVelocity()); }

void setLinearVelocity(PhysicsBody& b, Vec3 v) {
  b.solid->activate(true);
  // Bullet applies the freeze factors to forces and impulses only; a set velocity
  // must respect them too, or a frozen axis would drift.
  b.solid->setLinearVelocity(toBt(v) * b.solid->getLinearFactor());
  b.velocityNow = linearVelocity(b);
}

void setAngularVelocity(PhysicsBody& b, Vec3 w) {
  b.solid->activate(true);
  b.solid->setAngularVelocity(toBt(w) * b.solid->getAngularFactor());
}

void applyForce(PhysicsBody& b, Vec3 f) {
  b.solid->activate(true);
  b.solid->applyCentralForce(toBt(f));
}

void applyTorque(PhysicsBody& b, Vec3 t) {
  b.solid->activate(true);
  b.solid->applyTorque(toBt(t));
}

bool isAsleep(const PhysicsBody& b) { return b.solid->getActivationState() == ISLAND_SLEEPING; }
void wake(PhysicsBody& b) { b.solid->activate(true); }

// ---------------------------------------------------------------- the world

namespace {

/// A pair's key after its first object's order: the second's order and the
/// trigger flag as one number, ordered as the two are (orders count objects
/// made, far below 2^63). The sort and the merges of each step compare keys
/// many times over, in no predictable order: two comparisons branch less
/// than three.
constexpr uint64_t keyLow(uint64_t second, bool trigger) { return second << 1 | static_cast<uint64_t>(trigger); }

/// A pair touching after a step whose objects (either of them) have a
/// behaviour listening for contacts; kept small because these pairs are
/// sorted and compared each step.
struct Touch {
  uint64_t first = 0, second = 0;  // creation orders of a's and b's objects
  bool trigger = false;
  HookSet heard = 0;               // the contact hooks of both objects' behaviours
  btScalar depth = 0;              // the deepest point's distance (<= kKeepTouching)
  int manifold = 0;                // Bullet's manifold index, the last tie-breaker
  int detail = 0;                  // into the set's details
  bool putBack = false;            // went back to its place in the last step's pairs

  uint64_t low() const { return keyLow(second, trigger); }
  bool sameKey(const Touch& o) const { return first == o.first && low() == o.low(); }
  bool keyLess(const Touch& o) const { return first != o.first ? first < o.first : low() < o.low(); }
};

/// A touching pair neither of whose objects has a behaviour with a contact
/// hook: nothing is told of it, but it is remembered, so such a behaviour
/// added while the pair touches hears "stay", not "start".
struct QuietPair {
  uint64_t first = 0, second = 0;
  bool trigger = false;
  bool operator<(const QuietPair& o) const {
    return first != o.first ? first < o.first : keyLow(second, trigger) < keyLow(o.second, o.trigger);
  }
};

/// The touching pairs after one step: the told ones sorted by key, with what
/// an event of each tells (its kind is set when the event is made), and the
/// quiet ones in Bullet's order, sorted only when they are asked about (a
/// told pair starts or ends, or a pair whose points are all just apart is
/// looked up in the step before).
struct TouchSet {
  std::vector<Touch> pairs;
  std::vector<ContactEvent> details;
  std::vector<QuietPair> quiet;
  bool quietSorted = false;
  /// No told pair touched through more than one record (a compound touches
  /// through one per child shape), so each pair's entry is its record's.
  bool onePerPair = true;
  void clear() {
    pairs.clear();
    details.clear();
    quiet.clear();
    quietSorted = false;
    onePerPair = true;
  }
  /// Whether the pair of `t` is among these pairs, told or quiet.
  bool touched(const Touch& t) { return touchedTold(t) || touchedQuietly(t); }
  /// Whether the pair of `t` is among the told pairs.
  bool touchedTold(const Touch& t) const {
    return std::binary_search(pairs.begin(), pairs.end(), t,
                              [](const Touch& x, const Touch& y) { return x.keyLess(y); });
  }
  bool touchedQuietly(const Touch& t) {
    if (quiet.empty()) return false;
    if (!quietSorted) {
      std::sort(quiet.begin(), quiet.end());
      quietSorted = true;
    }
    return std::binary_search(quiet.begin(), quiet.end(), QuietPair{t.first, t.second, t.trigger});
  }
};

/// What the last step made of one of Bullet's contact records. A record
/// whose two collision objects were asleep at the end of this step and the
/// two before it was not looked at by Bullet in this step, and its bodies had
/// no velocity at the start of either: it makes what it made then.
struct RecordMemo {
  enum Made : uint8_t { Nothing, Quiet, Told };
  const btPersistentManifold* manifold = nullptr;
  const btCollisionObject* object0 = nullptr;
  const btCollisionObject* object1 = nullptr;
  int points = 0;
  uint8_t restingSteps = 0;  // consecutive step ends with both objects asleep, up to 2
  Made made = Nothing;
  Touch touch;  // a told pair's entry (its detail in the last step's set); a quiet pair's key
  int entry = -1;  // where that entry stands in the last step's sorted pairs; -1: not this record's
  /// The record's two sides as last found from its objects, which stand
  /// while the memos are current and the record has the same objects: read
  /// from the memo, a record's pair needs none of the pointers from Bullet's
  /// objects to the game's.
  bool sidesKnown = false;
  bool pairs = false;  // the sides make a pair (two bodies, not two triggers)
  bool swap = false;   // side a is object 1
  bool triggerA = false, triggerB = false;
  HookSet heard = 0;
  const PhysicsBody* bodyA = nullptr;
  const PhysicsBody* bodyB = nullptr;
  Handle<GameObject> objectA, objectB;
  /// The colliders of the last point read, by Bullet's child indices.
  bool collidersKnown = false;
  int indexA = 0, indexB = 0;
  Handle<Component> colliderA, colliderB;
};

/// What one record makes after this step, read from its points.
struct Reading {
  RecordMemo::Made made = RecordMemo::Nothing;
  Touch touch;          // a quiet pair's key; a told pair's entry, its detail not yet placed
  ContactEvent detail;  // a told pair's
};

/// A record read in place (reportInPlace), and its resting steps counted
/// after this step, which its memo takes once the step is known to change no pair.
struct ReadInPlace {
  int index = 0;
  uint8_t restingSteps = 0;
};

/// How far apart (units) the nearest points of a touching pair may drift and
/// the pair still count as touching; a new pair must be at distance <= 0.
constexpr btScalar kKeepTouching = btScalar(0.001);

/// Whether all seven numbers are finite, without a branch on each (it runs
/// for every awake body at every step): x - x is 0 for a finite x and NaN for
/// an infinite or NaN one, so the sum is 0 exactly when all are finite.
bool finitePose(Vec3 p, Quat q) {
  const float zero = (p.x - p.x) + (p.y - p.y) + (p.z - p.z) + (q.x - q.x) + (q.y - q.y) + (q.z - q.z) + (q.w - q.w);
  return zero == 0.0f;
}


}  // namespace

struct PhysicsWorld::Impl {
  Impl(Engine& e, const PhysicsSettings& s) : log(e.log(), "physics"), settings(s) {
    installMaterialRules();
    world.build(settings.gravity);
  }
  ~Impl() {
    clearBodies(false);
    world.reset();
  }

  ModuleLog log;
  const PhysicsSettings& settings;
  BulletWorld world;
  btEmptyShape emptyShape;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // by creation order of their objects
  std::unordered_map<const GameObject*, PhysicsBody*> byObject;
  std::vector<Handle<GameObject>> dirty;
  std::vector<BodyMove> moves;  // what code moved since the last step, found before a step
  /// collectTouching's buffers: the told pairs sorted, the places of the
  /// pairs that go back where they were, the pairs that are sorted anew.
  std::vector<Touch> touchScratch;
  std::vector<int> placedScratch;
  std::vector<uint32_t> freshScratch;
  TouchSet touching;  // after the previous step
  TouchSet current;   // this step's, before it replaces `touching` (kept for its buffers)
  /// By Bullet's record index, what the last step made of each record, and
  /// the body and hook changes it was made under: a resting record is carried
  /// over only while no body was built or removed and no hook set grew.
  std::vector<RecordMemo> memos;
  std::vector<ReadInPlace> inPlace;  // reportInPlace's
  /// Every record the last report read made what it made in the step
  /// before, with the same objects: the pairs did not change, and most
  /// likely do not in this step either (see reportInPlace).
  bool samePairsLastStep = false;
  uint64_t bodyChanges = 0;
  uint64_t memoBodyChanges = ~uint64_t(0), memoHookChanges = 0;
  double accumulator = 0;
  uint64_t steps = 0;
  uint64_t stillSteps = 0;

  PhysicsBody* find(const GameObject& o) const {
    auto it = byObject.find(&o);
    return it == byObject.end() ? nullptr : it->second;
  }

  void clearBodies(bool keepVelocities) {
    for (auto& b : bodies) destroyBody(*b, keepVelocities, false);
    bodies.clear();
    byObject.clear();
  }

  // ---- building and removing

  void build(GameObject& o) {
    BodyPlan plan;
    if (!describe(o, settings, plan)) return;
    Transform& t = o.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    if (!finitePose(pos, rot)) {
      log.warning("'" + o.path() + "' has a non-finite pose; it stays out of the physics world");
      return;
    }
    auto body = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *body;
    b.object = &o;
    b.order = o.order();
    b.rigidBody = plan.rigidBody;
    b.kind = plan.kind;
    b.solidColliders = plan.solid;
    b.triggerColliders = plan.triggers;
    b.lastPosition = pos;
    b.lastRotation = rot;
    b.lastScale = t.lossyScale();
    createBulletObjects(b, plan, world, emptyShape, settings, pos, rot);
    ++bodyChanges;

    if (b.rigidBody) {
      RigidBody& rb = *b.rigidBody;
      PhysicsWorldAccess::body(rb) = &b;
      if (b.kind == BodyKind::Dynamic) {
        PhysicsWorldAccess::handOver(rb, b);
        b.velocityNow = b.velocityBeforeStep = linearVelocity(b);
      } else {
        PhysicsWorldAccess::clearPending(rb);
      }
    }
    // What the new body overlaps may be asleep: wake it, so the overlap is seen.
    wakeOverlapping(b, world);
    byObject[&o] = &b;
    auto at = std::upper_bound(bodies.begin(), bodies.end(), o.order(),
                               [](uint64_t order, const std::unique_ptr<PhysicsBody>& x) {
                                 return order < x->object->order();
                               });
    bodies.insert(at, std::move(body));
  }

  /// Takes the body's Bullet objects out of the world. `keepVelocities` hands the
  /// velocities back to the RigidBody for when it returns; `wakeNeighbours`
  /// wakes what rested on it, so nothing is left floating.
  void destroyBody(PhysicsBody& b, bool keepVelocities, bool wakeNeighbours) {
    if (wakeNeighbours) wakeTouching(b, world);
    if (b.rigidBody) {
      RigidBody& rb = *b.rigidBody;
      if (keepVelocities && b.kind == BodyKind::Dynamic && !isAsleep(b))
        PhysicsWorldAccess::keep(rb, linearVelocity(b), angularVelocity(b));
      PhysicsWorldAccess::body(rb) = nullptr;
    }
    destroyBulletObjects(b, world);
    ++bodyChanges;
  }

  void removeNow(GameObject& o) {
    PhysicsBody* b = find(o);
    if (!b) return;
    destroyBody(*b, true, true);
    byObject.erase(&o);
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [b](auto& x) { return x.get() == b; }));
  }

  void flush() {
    if (dirty.empty()) return;
    std::vector<GameObject*> objects;
    for (auto& h : dirty)
      if (GameObject* o = h.get()) objects.push_back(o);
    dirty.clear();
    std::sort(objects.begin(), objects.end(), [](GameObject* x, GameObject* y) { return x->order() < y->order(); });
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (GameObject* o : objects) {
      removeNow(*o);
      if (o->activeInHierarchy() && !o->destroyed()) build(*o);
    }
  }

  // ---- waking

  // ---- before a step: follow what code did to transforms

  void syncFromTransforms() {
    std::vector<GameObject*> rescaled;
    moves.clear();
    for (auto& bp : bodies) {
      PhysicsBody& b = *bp;
      b.velocityBeforeStep = b.velocityNow;
      Transform& t = b.object->transform();
      // A root object whose transform nobody wrote since: nothing to compare.
      const bool root = t.parent() == nullptr;
      if (root && b.rootWhenSeen && t.version() == b.seenVersion) continue;
      b.seenVersion = t.version();
      b.rootWhenSeen = root;
      Vec3 scale = t.lossyScale();
      if (scale != b.lastScale) {
        rescaled.push_back(b.object);
        continue;
      }
      Vec3 pos = t.position();
      Quat rot = t.rotation();
      if (pos == b.lastPosition && rot == b.lastRotation) continue;
      if (!finitePose(pos, rot)) {
        if (!b.reportedBadPose)
          log.warning("ignored a non-finite pose set on '" + b.object->path() + "'");
        b.reportedBadPose = true;
        continue;
      }
      moves.push_back({&b, pos, rot});
    }
    // One pass over the contacts wakes what all of them touched: a pass per
    // body made a moving platform cost a pass over every contact of the
    // stage per body it carries.
    moveBodies(moves, world);
    // A new scale means new shapes: rebuild those bodies (velocities kept).
    for (GameObject* o : rescaled) dirty.emplace_back(o);
    flush();
  }

  // ---- after a step

  void writePoses() {
    for (auto& bp : bodies) {
      PhysicsBody& b = *bp;
      if (b.kind != BodyKind::Dynamic) continue;
      bool asleep = isAsleep(b);
      if (asleep) {
        b.velocityNow = Vec3{};
        // Its pose and (zeroed) velocities have not changed since: nothing
        // moves a sleeping body or gives it a velocity without waking it.
        if (b.restingWritten) continue;
        // Bullet leaves the last tiny velocities on a body it puts to sleep.
        if (!b.solid->getLinearVelocity().isZero() || !b.solid->getAngularVelocity().isZero()) {
          b.solid->setLinearVelocity(btVector3(0, 0, 0));
          b.solid->setAngularVelocity(btVector3(0, 0, 0));
        }
      } else {
        b.velocityNow = linearVelocity(b);
      }
      btTransform pose = b.solid->getWorldTransform();
      if (b.offCenter) pose = pose * btTransform(btQuaternion::getIdentity(), -toBt(b.centerOfMass));
      Vec3 pos = fromBt(pose.getOrigin());
      Quat rot = fromBt(pose.getRotation());
      if (!finitePose(pos, rot)) continue;
      Transform& t = b.object->transform();
      // What the transform reads back (it normalises and, under a parent, converts),
      // so an untouched transform compares equal before the next step. A root
      // object's world pose is its local one: set and read without the
      // lookups of its parent that the world setters and getters make.
      // Whether it is a root was seen before this step, and no code ran
      // since; a body built since counts as under a parent, which reads the
      // same for a root.
      const bool root = b.rootWhenSeen;
      if (root) {
        t.setLocalPosition(pos);
        t.setLocalRotation(rot);
        b.lastPosition = t.localPosition();
        b.lastRotation = t.localRotation();
      } else {
        t.setPosition(pos);
        t.setRotation(rot);
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
      }
      b.seenVersion = t.version();
      b.rootWhenSeen = root;
      b.restingWritten = asleep;
      if (b.trigger) b.trigger->setWorldTransform(pose);
    }
  }

  Vec3 velocityOf(const PhysicsBody& b) const { return b.kind == BodyKind::Dynamic ? b.velocityBeforeStep : Vec3{}; }

  Component* colliderAt(const PhysicsBody& b, bool trigger, int index) const {
    const std::vector<Collider*>& list = trigger ? b.triggerColliders : b.solidColliders;
    if (list.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<size_t>(index)];
  }

  /// A record's memo may stand for it only while no body was built or removed
  /// and no hook set grew since the memos were made, only while the record
  /// has the same objects and points, and only at the end of a step (and the
  /// two before, counted in `restingSteps`) with both its objects asleep.
  bool memosCurrent() const {
    return memoBodyChanges == bodyChanges && memoHookChanges == GameObject::hookChanges();
  }
  /// The memo was made of this record, at this place in Bullet's list.
  static bool sameObjects(const RecordMemo& memo, const btPersistentManifold* m) {
    return memo.manifold == m && memo.object0 == m->getBody0() && memo.object1 == m->getBody1();
  }
  static bool sameRecord(const RecordMemo& memo, const btPersistentManifold* m) {
    return sameObjects(memo, m) && memo.points == m->getNumContacts();
  }
  static bool bothAsleep(const btPersistentManifold* m) { return !m->getBody0()->isActive() && !m->getBody1()->isActive(); }

  /// Finds the record's sides from its objects' roles, into the memo.
  static void findSides(const btPersistentManifold* m, RecordMemo& memo) {
    memo.sidesKnown = true;
    memo.pairs = false;
    auto* r0 = static_cast<const CollisionRole*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<const CollisionRole*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1 || r0->body == r1->body || (r0->trigger && r1->trigger)) return;
    // Side a: the trigger of a trigger pair, else the earlier-created object.
    const bool swap = r0->trigger ? false : r1->trigger ? true : r1->body->order < r0->body->order;
    const CollisionRole* ra = swap ? r1 : r0;
    const CollisionRole* rb = swap ? r0 : r1;
    memo.pairs = true;
    memo.swap = swap;
    memo.triggerA = ra->trigger;
    memo.triggerB = rb->trigger;
    memo.bodyA = ra->body;
    memo.bodyB = rb->body;
    memo.heard = (ra->body->object->hooks() | rb->body->object->hooks()) & kContactHooks;
    memo.objectA = ra->body->object;
    memo.objectB = rb->body->object;
    memo.collidersKnown = false;
  }

  /// Reads record `i`, whose memo is `memo`: a pair starts touching at a
  /// contact point at distance <= 0 and goes on touching while its nearest
  /// point stays within kKeepTouching (a resting pair's points hover a few
  /// hundred-thousandths either side of 0, which would otherwise end and
  /// start it again and again). `before` holds the previous step's pairs.
  /// With `memoStands`, the memo is this record's from the last step (same
  /// objects, memos current): its sides, and whether it touched then, hold.
  ///
  /// Returns what the record makes. A quiet pair's key goes into `t`; a told
  /// pair's key, hooks, depth and record index too (its detail index and
  /// `putBack` are the caller's), and its detail into the event
  /// `detailSlot()` gives, asked for only then. So a pair read in place
  /// writes straight over its entry and detail.
  // Inline in both its callers: it runs for every awake record at every step.
  template <class DetailSlot>
  [[gnu::always_inline]] RecordMemo::Made readRecord(int i, const btPersistentManifold* m, RecordMemo& memo,
                                                     bool memoStands, TouchSet& before, Touch& t,
                                                     DetailSlot&& detailSlot) const {
    if (!memoStands) memo.sidesKnown = false;
    const int k = m->getNumContacts();
    if (k == 0) return RecordMemo::Nothing;
    if (!memo.sidesKnown) findSides(m, memo);
    if (!memo.pairs) return RecordMemo::Nothing;
    // The first of the nearest points, if it is within kKeepTouching. No
    // branch on the distances: which point is nearest changes from step to step.
    int deepest = -1;
    btScalar depth = std::numeric_limits<btScalar>::infinity();
    for (int p = 0; p < k; ++p) {
      const btScalar dist = m->getContactPoint(p).getDistance();
      const bool nearer = dist < depth;
      depth = nearer ? dist : depth;
      deepest = nearer ? p : deepest;
    }
    if (deepest < 0 || depth > kKeepTouching) return RecordMemo::Nothing;
    t.first = memo.bodyA->order;
    t.second = memo.bodyB->order;
    t.trigger = memo.triggerA || memo.triggerB;
    if (depth > 0) {  // near, but not yet touching, unless it touched already
      // This record made the pair in the last step, or another record did.
      const bool touchedBefore = (memoStands && memo.made != RecordMemo::Nothing) || before.touched(t);
      if (!touchedBefore) return RecordMemo::Nothing;
    }
    // Most touching objects have no behaviour listening for contacts.
    t.heard = memo.heard;
    if (memo.heard == 0) return RecordMemo::Quiet;
    t.depth = depth;
    t.manifold = i;
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    const int indexA = memo.swap ? pt.m_index1 : pt.m_index0;
    const int indexB = memo.swap ? pt.m_index0 : pt.m_index1;
    if (!memo.collidersKnown || indexA != memo.indexA || indexB != memo.indexB) {
      memo.collidersKnown = true;
      memo.indexA = indexA;
      memo.indexB = indexB;
      memo.colliderA = colliderAt(*memo.bodyA, memo.triggerA, indexA);
      memo.colliderB = colliderAt(*memo.bodyB, memo.triggerB, indexB);
    }
    ContactEvent& dt = detailSlot();
    dt.a = memo.objectA;
    dt.b = memo.objectB;
    dt.colliderA = memo.colliderA;
    dt.colliderB = memo.colliderB;
    dt.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from body 1 at body 0.
    dt.normal = memo.swap ? -fromBt(pt.m_normalWorldOnB) : fromBt(pt.m_normalWorldOnB);
    dt.velocityA = velocityOf(*memo.bodyA);
    dt.velocityB = velocityOf(*memo.bodyB);
    return RecordMemo::Told;
  }

  /// Whether record `m`, whose memo is `memo`, makes what it made in the last
  /// step without being read (see RecordMemo; the memos must be current).
  static bool carriedOver(const RecordMemo& memo, const btPersistentManifold* m) {
    return memo.restingSteps >= 2 && sameRecord(memo, m) && bothAsleep(m);
  }
  /// A record's consecutive step ends at rest, counted after this step.
  static uint8_t restingStepsNow(const RecordMemo& memo, const btPersistentManifold* m) {
    if (!bothAsleep(m)) return 0;
    return sameRecord(memo, m) ? static_cast<uint8_t>(std::min(memo.restingSteps + 1, 2)) : 1;
  }

  /// Fills `out` with the pairs touching after this step: the told ones one
  /// per pair, sorted by key; the quiet ones as found. `before` holds the
  /// previous step's pairs.
  ///
  /// A told record that made its pair in the last step too, with the same two
  /// objects, keeps that pair's key, so it goes back to the place its pair had
  /// in the last step's sorted pairs: those keep their order without being
  /// compared. Only the others (pairs that start, records Bullet made or moved
  /// in its list, the second record of a pair) are sorted, and the two lists
  /// merged. The result is the order sorting them all would give.
  void collectTouching(TouchSet& out, TouchSet& before) {
    out.clear();
    btDispatcher* d = world.dispatcher;
    const int n = d->getNumManifolds();
    const bool carry = memosCurrent();
    memoBodyChanges = bodyChanges;
    memoHookChanges = GameObject::hookChanges();
    memos.resize(static_cast<size_t>(n));
    bool samePairs = carry;
    // By place in the last step's sorted pairs, the index in out.pairs of the
    // pair that goes back there; the others are listed in `fresh`.
    std::vector<int>& placed = placedScratch;
    placed.assign(carry ? before.pairs.size() : 0, -1);
    std::vector<uint32_t>& fresh = freshScratch;
    fresh.clear();
    // `toldBefore`: the memo stands and made this pair; `placed` is empty
    // when the memos are not current.
    // `lastEntry`: the record's entry in the last step (its memo's `entry`,
    // which is set again for this step once the pairs are in order).
    auto addTold = [&](RecordMemo& memo, bool toldBefore, int lastEntry) __attribute__((always_inline)) {
      const int at = static_cast<int>(out.pairs.size());
      const bool putBack = toldBefore && lastEntry >= 0 && static_cast<size_t>(lastEntry) < placed.size();
      if (putBack)
        placed[static_cast<size_t>(lastEntry)] = at;
      else
        fresh.push_back(static_cast<uint32_t>(at));
      out.pairs.push_back(memo.touch);
      out.pairs.back().putBack = putBack;
    };
    Reading r;
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      RecordMemo& memo = memos[static_cast<size_t>(i)];
      const int lastEntry = std::exchange(memo.entry, -1);
      if (carry && carriedOver(memo, m)) {
        if (memo.made == RecordMemo::Quiet) {
          out.quiet.push_back({memo.touch.first, memo.touch.second, memo.touch.trigger});
        } else if (memo.made == RecordMemo::Told) {
          out.details.push_back(before.details[static_cast<size_t>(memo.touch.detail)]);
          memo.touch.detail = static_cast<int>(out.details.size()) - 1;
          addTold(memo, true, lastEntry);
        }
        continue;
      }
      const bool stands = carry && sameObjects(memo, m);
      const bool toldBefore = stands && memo.made == RecordMemo::Told;
      memo.restingSteps = restingStepsNow(memo, m);
      r.made = readRecord(i, m, memo, stands, before, r.touch, [&r]() -> ContactEvent& { return r.detail; });
      samePairs = samePairs && stands && r.made == memo.made;
      memo.manifold = m;
      memo.object0 = m->getBody0();
      memo.object1 = m->getBody1();
      memo.points = m->getNumContacts();
      memo.made = r.made;
      if (r.made == RecordMemo::Quiet) {
        out.quiet.push_back({r.touch.first, r.touch.second, r.touch.trigger});
        memo.touch = r.touch;
      } else if (r.made == RecordMemo::Told) {
        r.touch.detail = static_cast<int>(out.details.size());
        out.details.push_back(r.detail);
        memo.touch = r.touch;
        addTold(memo, toldBefore, lastEntry);
      }
    }
    // One entry per pair of objects: a compound touches through one manifold per
    // child shape, and those must not count as several entries. Keep the deepest.
    auto less = [](const Touch& x, const Touch& y) {
      if (!x.sameKey(y)) return x.keyLess(y);
      if (x.depth != y.depth) return x.depth < y.depth;
      return x.manifold < y.manifold;
    };
    // The pairs put back keep the last step's order, in which their keys
    // (one pair each) were sorted; no two pairs compare equal (the record
    // index decides last), so the merge is the one order sort would give.
    // A pair's second record comes right after its first, the deepest, and
    // is left out as it comes; the pairs put back have a key each, so only
    // next to a sorted one can a key come twice. Each record taken learns
    // where its pair stands now, for the next step.
    const std::vector<Touch>& pairs = out.pairs;
    std::vector<Touch>& sorted = touchScratch;
    sorted.clear();
    bool onePerPair = true;
    auto take = [&](const Touch& t) __attribute__((always_inline)) {
      if (!sorted.empty() && !(t.putBack && sorted.back().putBack) && sorted.back().sameKey(t)) {
        onePerPair = false;
        return;
      }
      memos[static_cast<size_t>(t.manifold)].entry = static_cast<int>(sorted.size());
      sorted.push_back(t);
    };
    std::sort(fresh.begin(), fresh.end(), [&](uint32_t a, uint32_t b) { return less(pairs[a], pairs[b]); });
    size_t f = 0;
    for (int k : placed) {
      if (k < 0) continue;
      const Touch& back = pairs[static_cast<size_t>(k)];
      while (f < fresh.size() && less(pairs[fresh[f]], back)) take(pairs[fresh[f++]]);
      take(back);
    }
    while (f < fresh.size()) take(pairs[fresh[f++]]);
    out.pairs.swap(sorted);
    out.onePerPair = onePerPair;
    samePairsLastStep = samePairs;
  }

  /// The step's events, in delivery order: every contact end first, then the
  /// starts, trigger entries and stays; within each group the told pairs in
  /// key order (the creation order of their objects), each with its one
  /// event. A pair told on one side of the step and quiet on the other
  /// touched all along: it stays (told now) or says nothing (quiet now). The
  /// order of delivery is decided here and nowhere else. An event no
  /// behaviour of the pair has a hook for is left out: a resting pile of
  /// cubes that only listen for starts costs no event per step.
  ///
  /// Most pairs go on touching from one step to the next, and collecting
  /// the pairs already knew which: a pair put back in its place (`putBack`)
  /// is among the last step's, and a last step's pair whose place was taken
  /// (`placed`, by place in `before`'s pairs, -1 where none was; empty when
  /// the memos were not current) is among this step's. Only the others are
  /// looked up on the other side.
  static void diffTouching(TouchSet& before, TouchSet& now, const std::vector<int>& placed,
                           std::vector<ContactEvent>& out) {
    out.clear();
    const auto& was = before.pairs;
    const auto& is = now.pairs;
    auto add = [&out](ContactKind kind, const Touch& t, const TouchSet& set) {
      const HookSet bit = kind == ContactKind::ContactStay    ? kContactStayHook
                          : kind == ContactKind::ContactStart ? kContactStartHook
                                                              : kTriggerEnterHook;
      if (!(t.heard & bit)) return;
      out.push_back(set.details[static_cast<size_t>(t.detail)]);
      out.back().kind = kind;
    };
    // An end is told to what the objects have now: a behaviour added since
    // the last step hears it too.
    auto addEnd = [&out](const Touch& t, const TouchSet& set) {
      const ContactEvent& e = set.details[static_cast<size_t>(t.detail)];
      const GameObject* a = e.a.get();
      const GameObject* b = e.b.get();
      if (!a || !b || !((a->hooks() | b->hooks()) & kContactEndHook)) return;
      out.push_back(e);
      out.back().kind = ContactKind::ContactEnd;
    };
    const bool placesKnown = placed.size() == was.size();
    // Every end first, in pair order, then the starts, trigger entries and
    // stays in pair order. A body that leaves one contact while it stays in
    // another hears the end before the stay.
    for (size_t k = 0; k < was.size(); ++k) {
      if (placesKnown && placed[k] >= 0) continue;
      const Touch& t = was[k];
      if (!t.trigger && !now.touched(t)) addEnd(t, before);
    }
    for (const Touch& t : is) {
      if (t.putBack || before.touchedTold(t)) {
        if (!t.trigger) add(ContactKind::ContactStay, t, now);
      } else if (!before.touchedQuietly(t)) {
        add(t.trigger ? ContactKind::TriggerEnter : ContactKind::ContactStart, t, now);
      } else if (!t.trigger) {
        add(ContactKind::ContactStay, t, now);
      }
    }
  }

  /// The report of a step that changed no pair: every record in the place it
  /// had in the last step's list, and each that is not carried over (around
  /// what moves beside a resting pile, or a structure that rocks without
  /// starting or ending a contact) touching the same pair as then, told or
  /// quiet as then, or still touching nothing. The touching pairs are then
  /// the last step's, with the read records' depths, points and velocities
  /// written over their entries where they are, and the step tells a stay
  /// for every told pair that listens for one, as comparing them whole
  /// would: nothing is copied, sorted or compared.
  ///
  /// Tried when the last step changed no pair either; false for any other
  /// step. A record found changed stops it there. What it wrote by then is
  /// over the entries of pairs that go on touching, which the full report
  /// that follows reads again and compares only by key; the records' memos
  /// keep their counts of resting steps until the step is known to change nothing.
  bool reportInPlace(std::vector<ContactEvent>& events) {
    if (!samePairsLastStep || !memosCurrent()) return false;
    TouchSet& set = touching;
    // The pair's entry must be its record's: with two records for one pair,
    // the deeper one decides, which reading one cannot tell.
    if (!set.onePerPair) return false;
    btDispatcher* d = world.dispatcher;
    const int n = d->getNumManifolds();
    if (static_cast<size_t>(n) != memos.size()) return false;
    inPlace.clear();
    Touch quiet;
    ContactEvent unused;
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      RecordMemo& memo = memos[static_cast<size_t>(i)];
      if (!sameObjects(memo, m)) return false;
      if (carriedOver(memo, m)) continue;
      inPlace.push_back({i, restingStepsNow(memo, m)});
      if (memo.made == RecordMemo::Told) {
        if (memo.entry < 0) return false;
        Touch& entry = set.pairs[static_cast<size_t>(memo.entry)];
        // The same two objects make the same pair: only whether it touches,
        // and whether it is told, can change.
        const RecordMemo::Made made = readRecord(i, m, memo, true, set, entry, [&]() -> ContactEvent& {
          return set.details[static_cast<size_t>(entry.detail)];
        });
        if (made != RecordMemo::Told) return false;
        memo.touch.depth = entry.depth;
      } else if (readRecord(i, m, memo, true, set, quiet, [&]() -> ContactEvent& { return unused; }) != memo.made) {
        return false;
      }
    }
    for (const ReadInPlace& read : inPlace) {
      RecordMemo& memo = memos[static_cast<size_t>(read.index)];
      memo.restingSteps = read.restingSteps;
      memo.points = d->getManifoldByIndexInternal(read.index)->getNumContacts();
    }
    tellStays(set, events);
    return true;
  }

  /// The events of a step whose touching pairs are those of `set`, each of
  /// which touched in the step before too: a stay for every told pair that
  /// listens for one, in pair order.
  static void tellStays(const TouchSet& set, std::vector<ContactEvent>& out) {
    out.clear();
    for (const Touch& t : set.pairs) {
      if (t.trigger || !(t.heard & kContactStayHook)) continue;
      out.push_back(set.details[static_cast<size_t>(t.detail)]);
      out.back().kind = ContactKind::ContactStay;
    }
  }

  void report(std::vector<ContactEvent>& events) {
    // A pile at rest, or one beside a mover that starts and ends no
    // contact: the last step's pairs, as they stand, are what the next step
    // compares with.
    if (reportInPlace(events)) return;
    collectTouching(current, touching);
    diffTouching(touching, current, placedScratch, events);
    // What the next step compares with; a hook's scene load, once the events
    // are delivered, clears it with the world.
    std::swap(touching, current);
  }

  void singleStep(std::vector<ContactEvent>& events) {
    flush();
    syncFromTransforms();
    if (advanceWorld(world, settings.fixedStep) != StepKind::Full) ++stillSteps;
    ++steps;
    writePoses();
    report(events);
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(engine, settings_)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::reset() {
  Impl& m = *impl_;
  std::vector<Handle<GameObject>> survivors = std::move(m.dirty);
  for (auto& b : m.bodies) survivors.emplace_back(b->object);
  m.clearBodies(true);
  m.touching.clear();
  m.memos.clear();  // the new world's records may reuse the old ones' memory
  m.samePairsLastStep = false;
  m.world.build(settings_.gravity);
  m.accumulator = 0;
  m.steps = 0;
  m.stillSteps = 0;
  m.dirty = std::move(survivors);
}

int PhysicsWorld::stepsFor(float frameDelta) {
  Impl& m = *impl_;
  m.flush();
  if (!std::isfinite(frameDelta) || frameDelta <= 0) return 0;
  const double h = settings_.fixedStep;
  m.accumulator += frameDelta;
  int n = 0;
  // The tolerance keeps a clock that advances by exactly one step per frame at
  // one step per frame, whatever the rounding of its delta.
  while (m.accumulator + 1e-7 >= h && n < settings_.maxStepsPerFrame) {
    m.accumulator -= h;
    ++n;
  }
  if (m.accumulator >= h) m.accumulator = std::fmod(m.accumulator, h);
  return n;
}

void PhysicsWorld::step(std::vector<ContactEvent>& events) { impl_->singleStep(events); }

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
uint64_t PhysicsWorld::stillStepCount() const { return impl_->stillSteps; }

size_t PhysicsWorld::collisionObjectCount() {
  impl_->flush();
  return static_cast<size_t>(impl_->world.world->getNumCollisionObjects());
}

size_t PhysicsWorld::touchingPairCount() const { return physics_internal::touchingPairCount(impl_->world); }

size_t PhysicsWorld::awakeBodyCount() const { return physics_internal::awakeBodyCount(impl_->world); }

bool PhysicsWorld::contains(const GameObject& object) {
  impl_->flush();
  return impl_->find(object) != nullptr;
}

const PhysicsBody* PhysicsWorld::bodyOf(const GameObject& object) const { return impl_->find(object); }

void PhysicsWorld::markDirty(GameObject& object) { impl_->dirty.emplace_back(&object); }

void PhysicsWorld::rebuild(GameObject& object) {
  if (!impl_->find(object)) {
    markDirty(object);
    return;
  }
  impl_->removeNow(object);
  if (object.activeInHierarchy() && !object.destroyed()) impl_->build(object);
}

void PhysicsWorld::remove(GameObject& object) {
  auto& d = impl_->dirty;
  d.erase(std::remove_if(d.begin(), d.end(), [&](const Handle<GameObject>& h) { return h.get() == &object; }),
          d.end());
  impl_->removeNow(object);
}

void PhysicsWorld::flush() { impl_->flush(); }

}  // namespace engine
