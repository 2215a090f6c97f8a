// Small builder for scene files: objects with ids, parents, components and
// behaviours, written as the JSON the engine's scene loader reads.
//
// It writes only what is registered (see Registered.h): a component type or
// behaviour class that does not exist yet is left out, and so is a field or
// button handler that its class does not have; each omission is noted.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenegen {

using nlohmann::json;

/// One handler of a button: "Class.method" on `target` (0: the button's own object).
struct Binding {
  int target = 0;
  std::string handler;
};

class SceneWriter {
 public:
  /// Adds an object; returns its id. `parent` 0 = root. `extra` holds object
  /// members such as "tag", "active", "template", "position", "rotation", "scale".
  int add(const std::string& name, int parent = 0, json extra = json::object());
  /// The object's JSON, to change object members.
  json& at(int id);
  const json& at(int id) const;
  /// Adds a built-in component if its type is registered; false when left out.
  bool component(int id, json component);
  bool hasComponent(int id, const std::string& type) const;
  /// Adds a behaviour if its class is registered; false when left out. Fields
  /// the class does not have, and null values, are left out.
  bool behaviour(int id, const std::string& cls, json fields = json::object(), bool enabled = true);
  bool hasBehaviour(int id, const std::string& cls) const;
  /// Adds a field to a behaviour already on the object (if both exist).
  void setField(int id, const std::string& cls, const std::string& field, json value);
  /// Adds a button with the handlers that exist.
  bool button(int id, const std::vector<Binding>& bindings, bool interactable = true);
  /// Adds handlers to the button already on the object.
  void bind(int id, const std::vector<Binding>& bindings);

  static json ref(int id) { return {{"ref", id}}; }
  /// A reference to the object `id` for a component field: null unless the
  /// object carries a component of `type`.
  json componentRef(int id, const std::string& type) const;
  /// The id of the object named `name` (first in file order), or 0.
  int find(const std::string& name) const;
  /// The id of the direct child of `parent` named `name`, or 0.
  int find(const std::string& name, int parent) const;
  int size() const { return static_cast<int>(objects_.size()); }

  json document() const;

 private:
  json bindingsJson(const std::vector<Binding>& bindings) const;
  std::vector<json> objects_;
};

/// Writes a scene document to `<folder>/<name>.json`.
void writeScene(const std::string& folder, const std::string& name, const json& doc);

}  // namespace scenegen
