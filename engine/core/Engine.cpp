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

void Engine::frame() {
  log_.setFrame(frameCount_);
  // 1. input and queued SDK events
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onInput();
  // 2. UI
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onUi();
  // 3. physics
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
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onCommit();
  clock_->advanceFrame();
  ++frameCount_;
}

}  // namespace engine
