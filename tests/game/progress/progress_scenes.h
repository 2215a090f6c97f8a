// Small scene builders for the progress tests: objects with ids, behaviours
// and buttons, as the JSON the scene loader reads.
#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "tests_support/TestWorld.h"

namespace progress_test {

using nlohmann::json;

class Scene {
 public:
  /// Adds an object and returns its id; `parent` 0 = root.
  int add(const std::string& name, int parent = 0, bool active = true) {
    json o = {{"id", next_}, {"name", name}, {"active", active}};
    if (parent) o["parent"] = parent;
    objects_.push_back(o);
    return next_++;
  }
  json& at(int id) { return objects_[static_cast<size_t>(id - 1)]; }
  Scene& behaviour(int id, const std::string& cls, json fields = json::object()) {
    at(id)["behaviours"].push_back({{"class", cls}, {"fields", fields}});
    return *this;
  }
  /// A button on `id` whose handlers are behaviours on `target` (0: on `id` itself).
  Scene& button(int id, std::initializer_list<std::string> handlers, int target = 0) {
    json list = json::array();
    for (const std::string& h : handlers) {
      json b = {{"handler", h}};
      if (target) b["target"] = ref(target);
      list.push_back(b);
    }
    at(id)["components"].push_back({{"type", "Button"}, {"onClick", list}});
    return *this;
  }
  static json ref(int id) { return {{"ref", id}}; }
  json doc() const { return {{"objects", objects_}}; }

 private:
  json objects_ = json::array();
  int next_ = 1;
};

/// Adds `doc` to the catalogue as scene `name`, each in a file of its own
/// (a name given again replaces its scene).
inline void put(testing_support::TestWorld& w, const std::string& name, const json& doc) {
  static int files = 0;
  std::string file = w.tempDir() + "/progress-" + std::to_string(++files) + ".json";
  std::ofstream(file) << doc.dump();
  w->catalogue().add(name, file);
}

/// Puts `doc` as scene `name` and loads it now.
inline void load(testing_support::TestWorld& w, const std::string& name, const json& doc) {
  put(w, name, doc);
  w->loadSceneNow(name);
}

/// An empty scene, for the scenes a test expects to be loaded.
inline json stubScene() {
  Scene s;
  s.add("stub");
  return s.doc();
}

/// Adds stub scenes "shot1" … "shot180", "LEVEL" and "LEVEL1" … "LEVEL12" to the catalogue.
inline void addRoadStubs(testing_support::TestWorld& w) {
  const json stub = stubScene();
  for (int n = 1; n <= 180; ++n) put(w, "shot" + std::to_string(n), stub);
  put(w, "LEVEL", stub);
  for (int k = 1; k <= 12; ++k) put(w, "LEVEL" + std::to_string(k), stub);
}

/// Clicks the button at `path` and runs one frame; a load the click asked for happens at its end.
inline void click(testing_support::TestWorld& w, const std::string& path) {
  w->input().click(path);
  w.frames(1);
}

}  // namespace progress_test
