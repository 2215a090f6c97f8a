#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
// Timer comparisons allow for the rounding of frame times kept in seconds.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}
Engine* Engine::currentOrNull() { return gCurrent; }

Engine::Engine(EngineSettings s)
    : catalogue_(std::move(s.catalogue)),
      clock_(s.clock ? std::move(s.clock) : std::make_unique<SimulatedClock>()),
      prefs_(s.prefs ? std::move(s.prefs) : makeMemoryPrefs()),
      platform_(std::move(s.platform), log_) {
  if (gCurrent) throw std::logic_error("only one engine can run at a time");
  gCurrent = this;
  log_.setEcho(s.echoLog);
  // The store's lines go to this log from now on, whatever log it was opened with.
  prefs_->setLog(log_);
  Registry::global().resetStatics();
  physics_ = std::make_unique<PhysicsWorld>(*this);
}

Engine::~Engine() {
  for (auto& o : objects_)
    for (auto& c : o->components_) c->onDetach();
  behaviours_.clear();
  routines_.clear();
  listeners_.clear();
  // Children first, so no object outlives its parent's bookkeeping.
  while (!objects_.empty()) objects_.pop_back();
  systems_.clear();
  physics_.reset();
  try {
    prefs_->commit();
  } catch (...) {
  }
  gCurrent = nullptr;
}

Registry& Engine::registry() { return Registry::global(); }

// ---------------------------------------------------------------- objects

GameObject* Engine::newObject(const std::string& name) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject* o = objects_.back().get();
  o->order_ = nextOrder_++;
  return o;
}

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
  GameObject* o = newObject(name);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  attach(*o);
  return o;
}

void Engine::attach(GameObject& o) {
  o.attached_ = true;
  o.template_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) registerBehaviour(*b);
  for (size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->onAttach();
  o.refreshActive(o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Engine::onDeactivated(GameObject& o) {
  for (auto& c : o.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) stopRoutines(*b);
}

void Engine::runCreation(GameObject& top) {
  // Depth first without recursion. An object that a creation step destroys
  // or deactivates ends its own subtree's turn; the children are the ones it
  // had once its own steps ran.
  std::vector<GameObject*> todo{&top};
  while (!todo.empty()) {
    GameObject& o = *todo.back();
    todo.pop_back();
    if (o.destroyed_ || !o.activeInHierarchy_) continue;
    bool cut = false;
    for (size_t i = 0; i < o.components_.size() && !cut; ++i) {
      auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
      if (!b || b->created_) continue;
      b->created_ = true;
      guarded(b, "onCreate", [b] { b->onCreate(); });
      cut = o.destroyed_ || !o.activeInHierarchy_;
    }
    if (!cut) todo.insert(todo.end(), o.children_.rbegin(), o.children_.rend());
  }
}

GameObject* Engine::copyTree(GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
  // Depth first without recursion, so copies are made (and ordered) parent
  // first, siblings in order. Each entry: an original and its copy's parent.
  std::vector<std::pair<GameObject*, GameObject*>> todo{{&original, parent}};
  GameObject* top = nullptr;
  while (!todo.empty()) {
    auto [from, into] = todo.back();
    todo.pop_back();
    GameObject* o = newObject(from->name_);
    if (!top) top = o;
    o->tag_ = from->tag_;
    o->activeSelf_ = from->activeSelf_;
    o->transform_.setLocalPosition(from->transform_.localPosition());
    o->transform_.setLocalRotation(from->transform_.localRotation());
    o->transform_.setLocalScale(from->transform_.localScale());
    if (into) {
      o->parent_ = into;
      into->children_.push_back(o);
    }
    map.add(from, o);
    made.push_back(o);
    for (auto& c : from->components_) {
      std::unique_ptr<Component> copy = c->clone();
      map.add(c.get(), copy.get());
      o->addComponent(std::move(copy));  // not attached yet: no callbacks
    }
    for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it)
      if (!(*it)->destroyed_) todo.push_back({*it, o});
  }
  return top;
}

GameObject* Engine::instantiate(GameObject& original) {
  return instantiate(original, original.transform_.position(), original.transform_.rotation());
}

GameObject* Engine::instantiate(GameObject& original, Vec3 position, Quat rotation) {
  CloneMap map;
  std::vector<GameObject*> made;
  GameObject* root = copyTree(original, nullptr, map, made);
  root->transform_.setLocalPosition(position);
  root->transform_.setLocalRotation(rotation);
  root->transform_.setLocalScale(original.transform_.lossyScale());
  for (GameObject* o : made)
    for (auto& c : o->components_) c->remapReferences(map);
  for (GameObject* o : made) attach(*o);
  runCreation(*root);
  return root;
}

void Engine::destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  pendingDestroy_.push_back(object);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

void Engine::finishDestroys() {
  if (pendingDestroy_.empty()) return;
  std::vector<GameObject*> roots = std::exchange(pendingDestroy_, {});
  std::unordered_set<const GameObject*> dead;
  std::unordered_set<const Behaviour*> deadBehaviours;
  for (GameObject* r : roots) {
    if (dead.count(r)) continue;
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!dead.insert(o).second) continue;
      for (auto& c : o->components_) {
        if (o->attached_) c->onDetach();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) deadBehaviours.insert(b);
      }
      for (GameObject* c : o->children_) stack.push_back(c);
    }
    if (GameObject* p = r->parent_; p && !dead.count(p)) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
    }
  }
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [&](Behaviour* b) { return deadBehaviours.count(b) != 0; }),
                    behaviours_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [&](const RoutineEntry& e) { return deadBehaviours.count(e.owner.get()) != 0; }),
                  routines_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) != 0; }),
                 objects_.end());
}

// ---------------------------------------------------------------- lookups

static bool live(const GameObject* o, bool includeInactive) {
  return !o->destroyed() && !o->isTemplate() && (includeInactive || o->activeInHierarchy());
}

std::vector<GameObject*> Engine::ordered() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o->attached_ && !o->destroyed_) out.push_back(o.get());
  return out;
}

void Engine::collectHierarchy(GameObject* o, std::vector<GameObject*>& out) const {
  std::vector<GameObject*> todo{o};
  while (!todo.empty()) {
    GameObject* next = todo.back();
    todo.pop_back();
    out.push_back(next);
    for (auto it = next->children_.rbegin(); it != next->children_.rend(); ++it)
      if ((*it)->attached_ && !(*it)->destroyed_) todo.push_back(*it);
  }
}

std::vector<GameObject*> Engine::hierarchy() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->attached_ && !o->destroyed_ && !o->parent_) collectHierarchy(o.get(), out);
  return out;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) return findPath(nameOrPath, false);
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->name_ == nameOrPath) return o.get();
  return nullptr;
}

namespace {
/// The first object, depth first, below `o` along parts[1..]: siblings may share a name.
GameObject* walkPath(GameObject* o, const std::vector<std::string>& parts, bool inactive) {
  std::vector<std::pair<GameObject*, size_t>> todo{{o, 1}};  // an object and the part below it
  while (!todo.empty()) {
    auto [at, i] = todo.back();
    todo.pop_back();
    if (i == parts.size()) return at;
    const auto& kids = at->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->name() == parts[i] && live(*it, inactive)) todo.push_back({*it, i + 1});
  }
  return nullptr;
}
}  // namespace

GameObject* Engine::findPath(const std::string& path, bool includeInactive) const {
  std::vector<std::string> parts;
  size_t start = path.size() > 0 && path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return nullptr;
  for (auto& o : objects_)
    if (o->attached_ && !o->parent_ && o->name_ == parts[0] && live(o.get(), includeInactive))
      if (GameObject* hit = walkPath(o.get(), parts, includeInactive)) return hit;
  return nullptr;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

Behaviour* Engine::findBehaviour(const std::string& className) const {
  for (Behaviour* b : behaviours_) {
    GameObject& o = b->gameObject();
    if (!o.destroyed_ && o.activeInHierarchy_ && b->typeName() == className) return b;
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(const std::string& name) {
  if (!catalogue_.contains(name)) {
    log_.error("unknown scene '" + name + "'");
    return;
  }
  pendingScene_ = name;
}

void Engine::addSceneLoadedListener(Behaviour& owner, std::function<void(const std::string&)> fn) {
  listeners_.push_back({Handle<Behaviour>(&owner), std::move(fn)});
}

// ---------------------------------------------------------------- calls

void Engine::noteMissing(Behaviour* b, const char* hook, const char* what) {
  std::string key = (b ? b->typeName() : std::string("engine")) + "." + hook;
  if (missingNoted_[key]++ == 0)
    log_.warning("missing reference in " + key + ": " + what + " (repeats are not logged)");
}

void Engine::noteException(Behaviour* b, const char* hook, const char* what) {
  log_.error("exception in " + (b ? b->typeName() : std::string("engine")) + "." + hook + ": " + what);
}

bool Engine::callMethod(Behaviour& b, const std::string& method, const char* hook) {
  auto it = b.classInfo().methods.find(method);
  if (it == b.classInfo().methods.end()) return false;
  auto fn = it->second;
  guarded(&b, hook, [&] { fn(b); });
  return true;
}

void Engine::invoke(Behaviour& b, const std::string& method, double seconds) {
  if (!b.classInfo().hasMethod(method)) {
    log_.error("Trying to Invoke method: " + b.typeName() + "." + method + " couldn't be called.");
    return;
  }
  invocations_.push_back({Handle<Behaviour>(&b), method, clock_->time() + seconds, nextSeq_++});
}

void Engine::cancelInvoke(Behaviour& b, const std::string* method) {
  Handle<Behaviour> h(&b);
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [&](const Invocation& i) {
                                      return i.target == h && (!method || i.method == *method);
                                    }),
                     invocations_.end());
}

bool Engine::isInvoking(const Behaviour& b, const std::string& method) const {
  Handle<Behaviour> h(const_cast<Behaviour*>(&b));
  for (auto& i : invocations_)
    if (i.target == h && i.method == method) return true;
  return false;
}

void Engine::startRoutine(Behaviour& b, Routine routine) {
  if (!routine.valid() || b.gameObject().destroyed_ || !b.gameObject().activeInHierarchy_) return;
  double wait = 0;
  bool ok = guarded(&b, "routine", [&] { wait = routine.resume(); });
  if (!ok || routine.done()) return;
  routines_.push_back({Handle<Behaviour>(&b), std::move(routine), clock_->time() + wait, nextSeq_++});
}

void Engine::stopRoutines(Behaviour& b) {
  Handle<Behaviour> h(&b);
  for (auto& r : routines_)
    if (r.owner == h) r.owner.reset();  // removed in the timer phase
}

void Engine::sendMessage(Behaviour*, GameObject& target, const std::string& method, bool requireReceiver) {
  bool received = false;
  if (!target.destroyed_ && target.activeInHierarchy_) {
    std::vector<Behaviour*> receivers;
    for (auto& c : target.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->classInfo().hasMethod(method)) receivers.push_back(b);
    for (Behaviour* b : receivers) {
      received = true;
      callMethod(*b, method, "message");
    }
  }
  if (!received && requireReceiver) log_.error("SendMessage " + method + " has no receiver!");
}

void Engine::clickButton(GameObject& object) {
  auto* button = object.getComponent<Button>();
  if (!button || !button->interactable || object.destroyed_ || !object.activeInHierarchy_) return;
  std::vector<ButtonBinding> bindings = button->onClick;
  for (const ButtonBinding& bind : bindings) {
    GameObject* target = bind.target.isNull() ? &object : bind.target.get();
    if (!target || target->destroyed_) continue;
    Component* c = target->getComponentByType(bind.className);
    if (auto* b = dynamic_cast<Behaviour*>(c)) callMethod(*b, bind.method, "button");
  }
}

// ---------------------------------------------------------------- the frame

void Engine::runStarts() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    GameObject& o = b->gameObject();
    if (b->started_ || !b->created_ || !b->enabled_ || o.destroyed_ || !o.activeInHierarchy_) continue;
    b->started_ = true;
    guarded(b, "onStart", [b] { b->onStart(); });
  }
}

void Engine::runFrames() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    GameObject& o = b->gameObject();
    if (!b->started_ || !b->enabled_ || o.destroyed_ || !o.activeInHierarchy_) continue;
    guarded(b, "onFrame", [b] { b->onFrame(); });
  }
}

void Engine::runTimers() {
  double now = clock_->time() + kTimeEpsilon;
  uint64_t seqLimit = nextSeq_;
  // Delayed calls: due ones in order of due time, then of request.
  std::vector<Invocation> due;
  for (auto it = invocations_.begin(); it != invocations_.end();) {
    if (it->due <= now && it->seq < seqLimit) {
      due.push_back(std::move(*it));
      it = invocations_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  for (Invocation& inv : due) {
    Behaviour* b = inv.target.get();
    if (!b || b->gameObject().destroyed_) continue;
    callMethod(*b, inv.method, "invoke");
  }
  // Routines: resumed in the order they were started.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.seq >= seqLimit || r.resumeAt > now) continue;
    Behaviour* b = r.owner.get();
    if (!b || b->gameObject().destroyed_ || !b->gameObject().activeInHierarchy_) {
      r.owner.reset();
      continue;
    }
    double wait = 0;
    bool ok = guarded(b, "routine", [&] { wait = routines_[i].routine.resume(); });
    RoutineEntry& again = routines_[i];  // the routine may have started others
    if (!ok || again.routine.done())
      again.owner.reset();
    else
      again.resumeAt = clock_->time() + (wait > 0 ? wait : 1e-6);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& r) { return r.owner.isNull() || !r.owner.get(); }),
                  routines_.end());
}

void Engine::frame() {
  log_.setFrame(frameCount_);
  // 1. input and queued SDK events
  input_.sample();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onInput();
  // 2. UI
  for (const std::string& path : input_.takeClicks())
    if (GameObject* o = findPath(path, false)) clickButton(*o);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onUi();
  // 3. physics
  physics_->step(clock_->deltaTime());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPhysics();
  // 4.-6. behaviours
  runStarts();
  runFrames();
  runTimers();
  // 7. destroys, scene load
  finishDestroys();
  if (pendingScene_) {
    std::string name = std::exchange(pendingScene_, std::nullopt).value();
    try {
      loadSceneNow(name);
    } catch (const std::exception& e) {
      log_.error(e.what());
    }
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onEndOfFrame();
  try {
    prefs_->commit();
  } catch (const std::exception& e) {
    log_.error(e.what());
  }
  clock_->advanceFrame();
  ++frameCount_;
}

}  // namespace engine
