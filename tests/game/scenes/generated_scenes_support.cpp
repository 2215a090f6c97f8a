/*
 * Reads the generated scene files under TOPPLE_SCENES_DIR and gives the scene tests their shared
 * lookups over stages, objects and button handlers. The stage table is parsed once, on first use,
 * and stage lookups and test names go through it. A table that can't be read becomes empty, while
 * a direct read of a file throws to its caller. Worlds built here have the generated catalogue but
 * no scene loaded yet, so a test loads one before it searches the hierarchy.
 */
#include "GeneratedScenes.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace scenes_test {

nlohmann::json generatedJson(const std::string& file) {
  std::string path = std::string(TOPPLE_SCENES_DIR) + "/" + file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  return nlohmann::json::parse(in);
}

const std::vector<StageEntry>& stageEntries() {
  static const std::vector<StageEntry> entries = [] {
    std::vector<StageEntry> out;
    try {
      for (const nlohmann::json& j : generatedJson("stages.json"))
        out.push_back({j.at("scene"), j.at("controller"), j.at("edition"), j.at("cubes"), j.at("balls"),
                       j.at("structure"), j.at("props")});
    } catch (const std::exception&) {
      // Rows read before a bad one are dropped too, so callers see the whole table or none of it.
      out.clear();  // the table tests report the missing file; the rest have nothing to check
    }
    return out;
  }();
  return entries;
}

bool StageEntry::carries(const std::string& cls) const {
  return std::find(props.begin(), props.end(), cls) != props.end();
}

const StageEntry* stageEntry(int index) {
  const auto& all = stageEntries();
  // The index counts from 0: with 180 rows, 179 is the last valid one, and -1 or 180 gives
  // nullptr. The pointer stays good because the static table isn't changed after it is built.
  return index >= 0 && static_cast<size_t>(index) < all.size() ? &all[static_cast<size_t>(index)] : nullptr;
}

std::string stageTestName(const ::testing::TestParamInfo<int>& info) {
  const StageEntry* s = stageEntry(info.param);
  // The fallback name counts from 1, so parameter 4 without a row becomes "stage5".
  return s ? s->scene : "stage" + std::to_string(info.param + 1);
}

std::unique_ptr<testing_support::TestWorld> generatedWorld() {
  auto world = std::make_unique<testing_support::TestWorld>();
  world->engine().catalogue() = engine::SceneCatalogue::load(TOPPLE_SCENES_DIR);
  return world;
}

engine::GameObject* findAny(engine::Engine& e, const std::string& name) {
  for (engine::GameObject* o : e.hierarchy())
    if (o->name() == name) return o;
  return nullptr;
}

engine::Behaviour* behaviourOf(const engine::GameObject& o, const std::string& cls) {
  for (auto* b : o.getComponents<engine::Behaviour>())
    if (b->typeName() == cls) return b;
  return nullptr;
}

std::vector<std::string> handlerFaults(engine::Engine& e) {
  std::vector<std::string> faults;
  for (engine::GameObject* o : e.hierarchy()) {
    auto* button = o->getComponent<engine::Button>();
    if (!button) continue;
    for (const engine::ButtonBinding& b : button->onClick) {
      // A binding without a target is looked up on the button's own object.
      engine::GameObject* target = b.target.get() ? b.target.get() : o;
      engine::Behaviour* receiver = behaviourOf(*target, b.className);
      if (!receiver || !receiver->classInfo().hasMethod(b.method))
        faults.push_back(o->path() + ": " + b.className + "." + b.method + " on " + target->path());
    }
  }
  return faults;
}

}  // namespace scenes_test
