// The engine: owns the objects of the running scene and the persistent ones,
// the services, and runs one frame at a time.
//
// One frame, in this order:
//   1. sample input; deliver queued SDK events in the order raised
//   2. UI button handlers for this frame's clicks
//   3. physics step(s), then trigger and contact hooks
//   4. start steps of behaviours that became active, in scene order
//   5. per-frame steps, in scene order
//   6. delayed calls and routines that are due
//   7. deferred destroys, then a requested scene load; then the preference commit
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace engine {

class Registry;
class PhysicsWorld;
class FrameHooks;

/// Maps original entities to their copies during instantiation.
class CloneMap {
 public:
  void add(const Entity* from, Entity* to) { map_[from] = to; }
  /// The copy of `e`, or `e` itself when it is outside the cloned subtree.
  Entity* map(Entity* e) const {
    auto it = map_.find(e);
    return it == map_.end() ? e : it->second;
  }
  void remap(HandleBase& h) const {
    if (Entity* e = h.entity()) h.assign(map(e));
  }

 private:
  std::unordered_map<const Entity*, Entity*> map_;
};

/// A subsystem that takes part in the frame (physics, UI, SDK stand-ins, audio).
/// Hooks are called at their place in the frame order; all are optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onInput() {}           ///< phase 1, after input sampling
  virtual void onUi() {}              ///< phase 2
  virtual void onPhysics() {}         ///< phase 3
  virtual void onEndOfFrame() {}      ///< after phase 7
  virtual void onSceneUnloaded() {}   ///< old scene gone, new one not yet built
  virtual void onSceneBuilt() {}      ///< new scene's objects exist, before creation steps
  /// Adds what this system shows in the world dump (e.g. "ads", "analytics").
  virtual void dump(nlohmann::json& /*root*/) const {}
};

struct EngineSettings {
  SceneCatalogue catalogue;
  PlatformSettings platform;
  std::unique_ptr<Clock> clock;  ///< default: SimulatedClock at 60 fps
  std::unique_ptr<Prefs> prefs;  ///< default: in memory
  bool echoLog = false;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run (there is one at a time); throws when there is none.
  static Engine& current();
  static Engine* currentOrNull();

  // ---- services
  Log& log() { return log_; }
  Clock& clock() { return *clock_; }
  Input& input() { return input_; }
  Prefs& prefs() { return *prefs_; }
  Platform& platform() { return platform_; }
  Registry& registry();
  PhysicsWorld& physics() { return *physics_; }
  const SceneCatalogue& catalogue() const { return catalogue_; }
  /// For tests and tools that add scenes to the catalogue after start.
  SceneCatalogue& catalogue() { return catalogue_; }
  /// Adds a frame system; the engine owns it. Systems run in the order added.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* p = dynamic_cast<S*>(s.get())) return p;
    return nullptr;
  }

  // ---- objects
  /// A new active object at the end of the scene order; nullptr parent = root.
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  /// Copies `original` and its subtree into the scene; references inside the
  /// subtree point at the copies. Creation steps of the copy run at once.
  GameObject* instantiate(GameObject& original);
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation);
  /// Destroys at the end of the frame; invisible to lookups and steps at once.
  void destroy(GameObject* object);
  /// Keeps a root object (and its subtree) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // ---- lookups (live, non-template objects only)
  /// By name, active objects only; a name with '/' is a path from a root ("Canvas/Panel").
  GameObject* find(const std::string& nameOrPath) const;
  /// By path, inactive objects included (for the runner's `click` and tests).
  GameObject* findPath(const std::string& path, bool includeInactive = true) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  /// First behaviour of type T on an active object.
  template <class T>
  T* findObjectOfType() const {
    for (GameObject* o : ordered())
      if (o->activeInHierarchy())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// First behaviour with this class name on an active object.
  Behaviour* findBehaviour(const std::string& className) const;
  /// Every live object (persistent ones included), in hierarchy order.
  std::vector<GameObject*> hierarchy() const;
  /// Every live object in creation order.
  std::vector<GameObject*> ordered() const;

  // ---- scenes
  /// Requests a load at the end of this frame. An unknown name logs an error and loads nothing.
  void loadScene(const std::string& name);
  /// Loads at once (boot, tests). Throws UnknownScene or SceneError, leaving the current scene as it was.
  void loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return sceneName_; }
  /// Calls `fn(sceneName)` after each later scene load while `owner` lives.
  void addSceneLoadedListener(Behaviour& owner, std::function<void(const std::string&)> fn);

  // ---- the frame
  void frame();
  /// Frames completed so far.
  uint64_t frameCount() const { return frameCount_; }

  // ---- calls into behaviours (used by Behaviour and the subsystems)
  /// Runs `fn` under the missing-reference rule: a MissingReference ends it
  /// (returns false); any other exception is logged as an error.
  template <class F>
  bool guarded(Behaviour* b, const char* hook, F&& fn) {
    try {
      fn();
      return true;
    } catch (const MissingReference& e) {
      noteMissing(b, hook, e.what());
    } catch (const std::exception& e) {
      noteException(b, hook, e.what());
    }
    return false;
  }
  /// Calls a named method of `b` now, guarded. False when the class has no such method.
  bool callMethod(Behaviour& b, const std::string& method, const char* hook = "call");
  void invoke(Behaviour& b, const std::string& method, double seconds);
  void cancelInvoke(Behaviour& b, const std::string* method);
  bool isInvoking(const Behaviour& b, const std::string& method) const;
  void startRoutine(Behaviour& b, Routine routine);
  void stopRoutines(Behaviour& b);
  void sendMessage(Behaviour* sender, GameObject& target, const std::string& method, bool requireReceiver);
  /// Runs the handlers bound to the button on `object` (the UI click phase calls this).
  void clickButton(GameObject& object);

  // ---- internals used by GameObject and the scene loader
  void attach(GameObject& o);
  void onDeactivated(GameObject& o);
  void registerBehaviour(Behaviour& b) { behaviours_.push_back(&b); }
  GameObject* newObject(const std::string& name);
  void runCreation(GameObject& root);
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

 private:
  void noteMissing(Behaviour* b, const char* hook, const char* what);
  void noteException(Behaviour* b, const char* hook, const char* what);
  void runStarts();
  void runFrames();
  void runTimers();
  void finishDestroys();
  void freeObject(GameObject* o);
  void collectHierarchy(GameObject* o, std::vector<GameObject*>& out) const;
  GameObject* copyTree(GameObject& original, GameObject* parent, CloneMap& map, std::vector<GameObject*>& made);

  struct Invocation {
    Handle<Behaviour> target;
    std::string method;
    double due;
    uint64_t seq;
  };
  struct RoutineEntry {
    Handle<Behaviour> owner;
    Routine routine;
    double resumeAt;
    uint64_t seq;
  };
  struct Listener {
    Handle<Behaviour> owner;
    std::function<void(const std::string&)> fn;
  };

  Log log_;
  SceneCatalogue catalogue_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Prefs> prefs_;
  Platform platform_;
  Input input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; templates included
  std::vector<Behaviour*> behaviours_;                 // scene order; null when freed
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Invocation> invocations_;
  std::vector<RoutineEntry> routines_;
  std::vector<Listener> listeners_;
  std::optional<std::string> pendingScene_;
  std::string sceneName_;
  uint64_t frameCount_ = 0;
  uint64_t nextOrder_ = 1;
  uint64_t nextSeq_ = 1;
  std::map<std::string, int> missingNoted_;
  friend class SceneLoader;
};

}  // namespace engine
