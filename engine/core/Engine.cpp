// The engine's life and its frame; objects, lookups, calls and scenes are in
// EngineObjects.cpp, EngineLookups.cpp, EngineCalls.cpp and EngineScenes.cpp.
#include "engine/core/Engine.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/Registry.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}
Engine* Engine::currentOrNull() { return gCurrent; }

Engine::Engine(CoreSettings s)
    : catalogue_(std::move(s.catalogue)),
      clock_(s.clock ? std::move(s.clock) : std::make_unique<SimulatedClock>()) {
  if (gCurrent) throw std::logic_error("only one engine can run at a time");
  gCurrent = this;
  log_.setEcho(s.echoLog);
  Registry& registry = Registry::global();
  // A refused registration is a fault of the build: every run says so.
  for (const LogLine& l : registry.log().lines()) log_.write(l.level, l.text);
  registry.resetStatics();
}

size_t Engine::nextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine::~Engine() {
  for (auto& o : objects_)
    for (auto& c : o->components_) c->onDetach();
  behaviours_.clear();
  unstarted_.clear();
  framers_.clear();
  routines_.clear();
  listeners_.clear();
  // Children first, so no object outlives its parent's bookkeeping.
  while (!objects_.empty()) objects_.pop_back();
  // Later systems may use earlier ones (everything uses the platform): the
  // last added goes first, and its destructor finds only the systems still there.
  for (auto* phase : {&inputSystems_, &uiSystems_, &physicsSystems_, &endOfFrameSystems_, &commitSystems_})
    phase->clear();
  while (!systems_.empty()) {
    systemBySlot_.clear();
    systems_.pop_back();
  }
  gCurrent = nullptr;
}

Registry& Engine::registry() { return Registry::global(); }

void Engine::noService(const char* what) {
  throw std::logic_error(std::string("the engine has no ") + what + " system");
}

void Engine::enrollSystem(EngineSystem& system, SystemHookSet hooks) {
  if (hooks & kInputPhase) inputSystems_.push_back(&system);
  if (hooks & kUiPhase) uiSystems_.push_back(&system);
  if (hooks & kPhysicsPhase) physicsSystems_.push_back(&system);
  if (hooks & kEndOfFramePhase) endOfFrameSystems_.push_back(&system);
  if (hooks & kCommitPhase) commitSystems_.push_back(&system);
}

void Engine::frame() {
  log_.setFrame(frameCount_);
  // By index: a system added during a phase (on first use) is called in it too.
  // 1. input and queued SDK events
  for (size_t i = 0; i < inputSystems_.size(); ++i) inputSystems_[i]->onInput();
  // 2. UI
  for (size_t i = 0; i < uiSystems_.size(); ++i) uiSystems_[i]->onUi();
  // 3. physics
  for (size_t i = 0; i < physicsSystems_.size(); ++i) physicsSystems_[i]->onPhysics();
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
  for (size_t i = 0; i < endOfFrameSystems_.size(); ++i) endOfFrameSystems_[i]->onEndOfFrame();
  for (size_t i = 0; i < commitSystems_.size(); ++i) commitSystems_[i]->onCommit();
  clock_->advanceFrame();
  ++frameCount_;
}

}  // namespace engine
