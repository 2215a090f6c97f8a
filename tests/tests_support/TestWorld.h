// A headless engine for tests: simulated 60 Hz clock, in-memory preferences,
// scenes given as JSON text or fixture files.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/EngineSetup.h"

namespace testing_support {

struct TestWorldOptions {
  double fps = 60;
  uint32_t startMs = 0;
  engine::PlatformSettings platform;
  std::unique_ptr<engine::Prefs> prefs;  ///< default: in memory
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();

  engine::Engine& engine() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }

  /// Registers a scene given as JSON under `name` (written to a temp file) and loads it now.
  void loadJson(const std::string& name, const nlohmann::json& scene);
  /// Adds a scene to the catalogue without loading it.
  void addScene(const std::string& name, const nlohmann::json& scene);
  /// Loads the fixture file tests/fixtures/<relativePath> as scene `name`.
  void loadFixture(const std::string& name, const std::string& relativePath);
  /// Runs `n` frames.
  void frames(int n);
  /// Runs frames until `done()` or `limit` frames; returns frames run.
  template <class F>
  int runUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      engine_->frame();
    }
    return limit;
  }
  const std::string& tempDir() const { return dir_; }

 private:
  std::string dir_;
  int files_ = 0;
  std::unique_ptr<engine::Engine> engine_;
};

/// A fresh, empty temporary folder that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support
