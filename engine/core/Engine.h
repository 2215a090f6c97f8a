// The engine core: owns the objects of the running scene and the persistent
// ones, runs their behaviours' steps, timers, routines and messages, loads
// scenes, and runs one frame at a time. Everything else (input, the
// platform, the preference store, physics, UI, rendering, audio, the SDK
// stand-ins) is a frame system that plugs in from the floor above
// (EngineSystem.h); core names none of them beyond the forward declarations
// of the three services behaviours reach through the engine.
//
// One frame, in this order:
//   1. systems' input hooks: input sampled, then queued SDK events in the order raised
//   2. systems' UI hooks: button handlers for this frame's clicks
//   3. systems' physics hooks: each fixed step, then its trigger and contact events
//   4. start steps of behaviours that became active, in scene order
//   5. per-frame steps, in scene order
//   6. delayed calls and routines that are due
//   7. deferred destroys, then a requested scene load
//   then systems' end-of-frame hooks, and last their commit hooks (the preference commit)
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ContactEvent.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"

namespace engine {

class Registry;
class CloneMap;
// Services of the floor above, provided by their systems (see provide()).
class Input;
class Platform;
class Prefs;

/// What the core itself needs; engine/runtime/EngineSetup.h builds an engine
/// with the standard systems from the full settings of a run.
struct CoreSettings {
  SceneCatalogue catalogue;
  std::unique_ptr<Clock> clock;  ///< default: SimulatedClock at 60 fps
  bool echoLog = false;
};

class Engine {
 public:
  explicit Engine(CoreSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run (there is one at a time); throws when there is none.
  static Engine& current();
  static Engine* currentOrNull();

  // ---- services
  Log& log() { return log_; }
  Clock& clock() { return *clock_; }
  Registry& registry();
  const SceneCatalogue& catalogue() const { return catalogue_; }
  /// For tests and tools that add scenes to the catalogue after start.
  SceneCatalogue& catalogue() { return catalogue_; }
  /// The pointer and touches (engine/input), the device (engine/platform) and
  /// the preference store (engine/prefs). Throws std::logic_error when the
  /// system that provides it was not added.
  Input& input() const { return service(input_, "input"); }
  Platform& platform() const { return service(platform_, "platform"); }
  Prefs& prefs() const { return service(prefs_, "preference store"); }
  /// Called by the system that owns the service; it must outlive the engine's use of it.
  void provide(Input& input) { input_ = &input; }
  void provide(Platform& platform) { platform_ = &platform; }
  void provide(Prefs& prefs) { prefs_ = &prefs; }

  // ---- frame systems
  /// Adds a frame system; the engine owns it. Systems' hooks run in the order
  /// the systems were added; they are destroyed in the reverse order.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systems_.push_back(std::move(s));
    enrollSystem(ref, systemHooksOf<S>());
    return ref;
  }
  /// The first system that is an S, or nullptr. Found once per type and
  /// then remembered: components ask for their system on every call (a
  /// sound played, a body moved), and systems are only ever added after it.
  template <class S>
  S* system() const {
    const size_t slot = systemSlot<S>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<S*>(systemBySlot_[slot]);
    for (auto& s : systems_)
      if (auto* p = dynamic_cast<S*>(s.get())) {
        if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = p;
        return p;
      }
    return nullptr;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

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

  // ---- scenes (EngineScenes.cpp)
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
  /// Grows whenever an object enters or leaves the world, is destroyed,
  /// changes parent, activity or components: a cache worked out from the
  /// hierarchy (the UI layout) is still good while it reads the same.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void hierarchyChanged() { ++hierarchyVersion_; }

  // ---- calls into behaviours (used by Behaviour and the systems)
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
  /// Calls the trigger and contact hooks of one physics step's events, in
  /// list order, on the active, enabled behaviours of both objects (side a
  /// first), each call guarded; an event whose object or collider is gone, or
  /// whose object a hook destroyed, is skipped from there.
  void deliverContacts(const std::vector<ContactEvent>& events);

  // ---- internals used by GameObject
  void attach(GameObject& o);
  void onDeactivated(GameObject& o);
  void registerBehaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    if (!b.started_) unstarted_.push_back(&b);
    if (b.hooks() & kFrameHook) framers_.push_back(&b);
  }
  /// The creation steps of `top` and its active subtree, depth first (see EngineObjects.cpp).
  void runCreation(GameObject& top);

 private:
  template <class T>
  static T& service(T* p, const char* what) {
    if (!p) noService(what);
    return *p;
  }
  [[noreturn]] static void noService(const char* what);
  void noteMissing(Behaviour* b, const char* hook, const char* what);
  void noteException(Behaviour* b, const char* hook, const char* what);
  GameObject* newObject(const std::string& name);
  bool runCreationSteps(GameObject& o);
  void runStarts();
  void runFrames();
  void runTimers();
  void deliverContact(const ContactEvent& e);
  void finishDestroys();
  void collectHierarchy(GameObject* o, std::vector<GameObject*>& out) const;
  GameObject* copyTree(GameObject& original, GameObject* parent, CloneMap& map, std::vector<GameObject*>& made);
  void adoptScene(std::vector<std::unique_ptr<GameObject>> objects, std::vector<GameObject*>& made);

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
  Input* input_ = nullptr;
  Platform* platform_ = nullptr;
  Prefs* prefs_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  /// By frame phase, the systems whose class has its hook, in the order they
  /// were added (one added during a phase is called in it too, as the last).
  std::vector<EngineSystem*> inputSystems_, uiSystems_, physicsSystems_, endOfFrameSystems_, commitSystems_;
  void enrollSystem(EngineSystem& system, SystemHookSet hooks);
  /// system<S>()'s finds, by the slot of S.
  mutable std::vector<void*> systemBySlot_;
  /// A number of its own for each system type asked for, from 0 up.
  static size_t nextSystemSlot();
  template <class S>
  static size_t systemSlot() {
    static const size_t slot = nextSystemSlot();
    return slot;
  }

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; templates included
  std::vector<Behaviour*> behaviours_;                 // scene order; null when freed
  std::vector<Behaviour*> framers_;                    // those whose class has onFrame, in scene order
  std::vector<Behaviour*> unstarted_;                  // those not started yet, in the same order
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Invocation> invocations_;
  std::vector<RoutineEntry> routines_;
  std::vector<Listener> listeners_;
  std::optional<std::string> pendingScene_;
  std::string sceneName_;
  uint64_t frameCount_ = 0;
  uint64_t hierarchyVersion_ = 0;
  uint64_t nextOrder_ = 1;
  uint64_t nextSeq_ = 1;
  std::map<std::string, int> missingNoted_;
};

}  // namespace engine
