#include "engine/prefs/PrefsSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

PrefsSystem::PrefsSystem(Engine& engine, std::unique_ptr<Prefs> store)
    : store_(store ? std::move(store) : makeMemoryPrefs()), log_(engine.log(), "prefs") {
  // The store's lines go to the engine's log from now on, whatever log it was opened with.
  store_->setLog(engine.log());
  engine.provide(*store_);
}

PrefsSystem::~PrefsSystem() { commit("the last commit before the store closed failed: "); }

void PrefsSystem::setLog(Log& log) {
  log_.setLog(log);
  store_->setLog(log);
}

void PrefsSystem::commit(const char* when) {
  // A commit that cannot write says so itself, and keeps what it could not
  // write for the next one; what is left to log is a commit that threw.
  try {
    store_->commit();
  } catch (const std::exception& e) {
    log_.error(when + std::string(e.what()));
  } catch (...) {
    log_.error(when + std::string("an unknown error"));
  }
}

void PrefsSystem::onCommit() { commit(""); }

void PrefsSystem::dump(nlohmann::json& root) const {
  nlohmann::json prefs = nlohmann::json::object();
  for (auto& [k, v] : store_->all()) {
    if (std::holds_alternative<int>(v))
      prefs[k] = std::get<int>(v);
    else
      prefs[k] = std::get<std::string>(v);
  }
  root["prefs"] = prefs;
}

PrefsSystem& prefsSystem(Engine& engine) {
  if (auto* s = engine.system<PrefsSystem>()) return *s;
  throw std::logic_error("the engine has no preference store system");
}

}  // namespace engine
