// Small scene builders for the appearance tests: objects with components and
// behaviours, loaded under a chosen scene name (the theme comes from it).
#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests_support/TestWorld.h"

namespace appearance_test {

using nlohmann::json;

class Scene {
 public:
  /// Adds an object and returns its id; `parent` 0 = root.
  int add(const std::string& name, int parent = 0, json extra = json::object()) {
    json o = {{"id", next_}, {"name", name}};
    if (parent) o["parent"] = parent;
    for (auto& [k, v] : extra.items()) o[k] = v;
    objects_.push_back(o);
    return next_++;
  }
  json& at(int id) { return objects_[static_cast<size_t>(id - 1)]; }
  Scene& component(int id, json c) {
    at(id)["components"].push_back(std::move(c));
    return *this;
  }
  Scene& behaviour(int id, const std::string& cls, json fields = json::object()) {
    at(id)["behaviours"].push_back({{"class", cls}, {"fields", fields}});
    return *this;
  }
  /// An object with a UI image of `color`.
  int image(const std::string& name, int parent = 0, const std::string& color = "#123456") {
    int id = add(name, parent);
    component(id, {{"type", "Image"}, {"color", color}});
    return id;
  }
  static json ref(int id) { return {{"ref", id}}; }
  json doc() const { return {{"objects", objects_}}; }

 private:
  json objects_ = json::array();
  int next_ = 1;
};

/// Loads `doc` now as the scene `name`.
inline void load(testing_support::TestWorld& w, const std::string& name, const json& doc) {
  static int files = 0;
  std::string file = w.tempDir() + "/appearance-" + std::to_string(++files) + ".json";
  std::ofstream(file) << doc.dump();
  w->catalogue().add(name, file);
  w->loadSceneNow(name);
}

/// The colour #RRGGBB(AA) as the engine parses it.
inline engine::Color hex(const std::string& text) {
  engine::Color c{-1, -1, -1, -1};
  engine::Color::parseHex(text.c_str(), c);
  return c;
}

inline std::string str(engine::Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

/// The image on the object at `path`.
inline engine::Image& imageAt(testing_support::TestWorld& w, const std::string& path) {
  return *w->findPath(path)->getComponent<engine::Image>();
}

/// The material drawn for the object at `path`.
inline const engine::Material& materialAt(testing_support::TestWorld& w, const std::string& path) {
  return w->findPath(path)->getComponent<engine::MeshRenderer>()->sharedMaterial();
}

}  // namespace appearance_test
