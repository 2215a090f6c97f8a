// Small builder for scene files: objects with ids, parents, components and
// behaviours, written as the JSON the engine's scene loader reads.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenegen {

using nlohmann::json;

class SceneWriter {
 public:
  /// Adds an object; returns its id. `parent` 0 = root.
  int add(const std::string& name, int parent = 0, json extra = json::object());
  /// The object's JSON, to add components, behaviours or transform values.
  json& at(int id);
  json& component(int id, json component);
  json& behaviour(int id, const std::string& cls, json fields = json::object(), bool enabled = true);
  static json ref(int id) { return {{"ref", id}}; }
  json document() const;

 private:
  std::vector<json> objects_;
};

/// Writes a scene document to `<folder>/<name>.json`.
void writeScene(const std::string& folder, const std::string& name, const json& doc);

}  // namespace scenegen
