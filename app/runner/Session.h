// Building the engine of one run from the command line, shared by the
// headless runner and the desktop front-end.
#pragma once
#include <memory>
#include <string>

#include "app/runner/Options.h"
#include "engine/core/Engine.h"

namespace topple {

struct Session {
  std::unique_ptr<engine::Engine> engine;
  std::string dataDir;  ///< where save data goes (empty: nothing is saved)
  std::string tempDir;  ///< a folder made for this run, removed at the end
  ~Session();
};

/// The engine for these options. Throws engine::SceneError for a bad
/// catalogue, std::runtime_error for an unusable data folder.
std::unique_ptr<Session> makeSession(const Options& o, bool headless);

/// Boots the catalogue's first scene for one frame, then loads `scene` (unless
/// it is empty or the first scene). Throws UnknownScene / SceneError.
void bootAndLoad(engine::Engine& engine, const std::string& scene);

}  // namespace topple
