/*
 * Gives each test an engine on a simulated clock with a temporary folder of its own. The catalogue
 * takes scenes as file paths, so JSON scenes are first written to that folder and then loaded the
 * same way as fixtures.
 */
#include "tests_support/TestWorld.h"
#include "engine/prefs/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "topple-test-XXXXXX").string();
  // `mkdtemp` replaces the X's in place, so `tmpl` then holds the real path.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored instead of throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(TestWorldOptions o) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "topple-world-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  engine::EngineSettings s;
  s.clock = std::make_unique<engine::SimulatedClock>(o.fps, o.startMs);
  s.prefs = o.prefs ? std::move(o.prefs) : engine::makeMemoryPrefs();
  s.platform = o.platform;
  if (s.platform.persistentDataPath.empty()) s.platform.persistentDataPath = dir_;
  if (s.platform.dataPath.empty()) s.platform.dataPath = dir_ + "/app";
  engine_ = engine::makeEngine(std::move(s));
}

TestWorld::~TestWorld() {
  // The engine's paths default into `dir_`, so it has to go before the folder does.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TestWorld::addScene(const std::string& name, const nlohmann::json& scene) {
  std::string file = dir_ + "/scene" + std::to_string(++files_) + ".json";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // load reads it.
  std::ofstream(file) << scene.dump();
  engine_->catalogue().add(name, file);
}

void TestWorld::loadJson(const std::string& name, const nlohmann::json& scene) {
  addScene(name, scene);
  engine_->loadSceneNow(name);
}

void TestWorld::loadFixture(const std::string& name, const std::string& relativePath) {
  engine_->catalogue().add(name, std::string(TOPPLE_FIXTURES_DIR) + "/" + relativePath);
  engine_->loadSceneNow(name);
}

void TestWorld::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->frame();
}

}  // namespace testing_support
