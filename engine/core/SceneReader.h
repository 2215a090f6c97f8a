// Reads a scene file into objects that are not yet in the world, checking
// every value first, so a bad file leaves the running scene untouched. The
// engine then puts them in the world (Engine::loadSceneNow, EngineScenes.cpp).
//
// A scene file:
// {
//   "objects": [
//     {"id": 1, "name": "Canvas", "tag": "Untagged", "active": true, "parent": null,
//      "template": false,                     // a template and its subtree stay out of the scene
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],   // local; rotation in Euler degrees
//      "components": [{"type": "Text", "text": "10"}],
//      "behaviours": [{"class": "scorecamera", "enabled": true, "fields": {"score": 10, "collider": {"ref": 7}}}]}
//   ]
// }
// Objects come in hierarchy order: a parent before its children, at most
// kMaxHierarchyDepth levels deep (a root is level 1). A reference
// is {"ref": id} of an object in the same file (or null); for a component
// field it names the object that carries the component.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

/// The deepest hierarchy a scene file may hold. Every object's path appears
/// in full in the world dump, so the dump grows with the depth times the
/// number of objects; the bound keeps it in proportion to the file.
inline constexpr int kMaxHierarchyDepth = 1000;

class SceneReader {
 public:
  explicit SceneReader(Engine& engine) : engine_(engine) {}
  ~SceneReader();
  /// Reads and checks the file; throws SceneError naming the file and the JSON path.
  void read(const std::string& file);
  /// Reads a scene from a JSON document (for tests); `file` names it in errors.
  void readJson(const nlohmann::json& doc, const std::string& file);
  /// The objects read, in file order, parents set, none in the world yet.
  std::vector<std::unique_ptr<GameObject>> take() { return std::move(objects_); }

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
