// The scene files that scenegen wrote into the build (TOPPLE_SCENES_DIR), and
// headless worlds that load them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "tests_support/TestWorld.h"

namespace scenes_test {

/// One row of the generator's stage table ("stages.json").
struct StageEntry {
  std::string scene;       ///< "shot1" ...
  std::string controller;  ///< the controller class on the fall zone
  std::string edition;     ///< "first" or "second"
  int cubes = 0;
  int balls = 0;
  std::string structure;
  std::vector<std::string> props;  ///< the prop classes the stage carries
  bool carries(const std::string& cls) const;
};

/// Empty when the generated folder has no readable "stages.json".
const std::vector<StageEntry>& stageEntries();
/// Row `index` (0-based), or nullptr.
const StageEntry* stageEntry(int index);
/// The scene name of row `info.param`, for parameterised test names.
std::string stageTestName(const ::testing::TestParamInfo<int>& info);
/// A JSON file of the generated folder.
nlohmann::json generatedJson(const std::string& file);
/// A headless world whose catalogue is the generated one (nothing loaded yet).
std::unique_ptr<testing_support::TestWorld> generatedWorld();

/// The object of that name among every live object, inactive ones included.
engine::GameObject* findAny(engine::Engine& e, const std::string& name);
/// The behaviour of class `cls` on `o`, or nullptr.
engine::Behaviour* behaviourOf(const engine::GameObject& o, const std::string& cls);

}  // namespace scenes_test

namespace scenes_test {
/// Button handlers of the loaded scene that reach no behaviour of their class
/// on their target, or whose class lacks the method: "path: Class.method".
std::vector<std::string> handlerFaults(engine::Engine& e);
}  // namespace scenes_test
