// The preference store as a frame system: it owns the store, provides it to
// the engine (Engine::prefs), commits what each frame set as the frame's last
// act (so the sets of one frame reach the file together), shows every value
// in the world dump ("prefs"), and makes the last commit when the engine goes.
#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

class Engine;

class PrefsSystem : public EngineSystem {
 public:
  /// `store` null: an in-memory store. The store writes its lines to the engine's log.
  PrefsSystem(Engine& engine, std::unique_ptr<Prefs> store);
  /// The last commit; a failure is written to the log (see setLog) and the store closes.
  ~PrefsSystem() override;

  Prefs& store() { return *store_; }
  /// Where the store and this system write their lines from now on (the
  /// runner points them at a log that outlives the engine before it goes).
  void setLog(Log& log);

  void onCommit() override;
  void dump(nlohmann::json& root) const override;

 private:
  void commit(const char* when);
  std::unique_ptr<Prefs> store_;
  ModuleLog log_;
};

/// The preference system of `engine`; throws std::logic_error when it has none.
PrefsSystem& prefsSystem(Engine& engine);

}  // namespace engine
