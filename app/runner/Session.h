// Building the engine of one run from the command line, shared by the
// headless runner and the desktop front-end.
#pragma once
#include <memory>
#include <string>

#include "app/runner/Options.h"
#include "engine/core/Engine.h"
#include "engine/prefs/FolderLock.h"

namespace topple {

struct Session {
  /// The store's lines before the engine exists and after it is gone (they
  /// go to stderr); declared first, so it outlives the store.
  engine::Log storeLog;
  /// Held for the whole run: one copy of the game per save folder.
  std::unique_ptr<engine::FolderLock> saveLock;
  std::unique_ptr<engine::Engine> engine;
  std::string dataDir;  ///< where save data goes (empty: nothing is saved)
  std::string tempDir;  ///< a folder made for this run, removed at the end
  ~Session();
};

/// The engine for these options. Throws engine::SceneError for a bad
/// catalogue, engine::SaveInUse when another copy holds the save folder,
/// engine::PrefsUnwritable when the save cannot be written,
/// std::runtime_error for an unusable data folder.
std::unique_ptr<Session> makeSession(const Options& o, bool headless);

/// Boots the catalogue's first scene for one frame, then loads `scene` (unless
/// it is empty or the first scene). Throws UnknownScene / SceneError.
void bootAndLoad(engine::Engine& engine, const std::string& scene);

}  // namespace topple
