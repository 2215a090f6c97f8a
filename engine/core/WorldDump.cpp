#include "engine/core/WorldDump.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Registry.h"

namespace engine {

nlohmann::json dumpObject(GameObject& o) { return dumpObject(o, o.path()); }

nlohmann::json dumpObject(GameObject& o, const std::string& path) {
  nlohmann::json e = nlohmann::json::object();
  e["path"] = path;
  e["name"] = o.name();
  e["tag"] = o.tag();
  e["active"] = o.activeInHierarchy();
  e["active_self"] = o.activeSelf();
  e["position"] = vec3Json(o.transform().position());
  e["rotation"] = vec3Json(o.transform().eulerAngles());  // world, degrees in [0, 360)
  e["scale"] = vec3Json(o.transform().localScale());
  nlohmann::json behaviours = nlohmann::json::array();
  for (auto& c : o.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      nlohmann::json fields = nlohmann::json::object();
      for (const FieldInfo& f : b->classInfo().fields) fields[f.name] = dumpField(f, *b);
      behaviours.push_back({{"class", b->typeName()}, {"enabled", b->enabled()}, {"fields", fields}});
    } else {
      c->dump(e);
    }
  }
  e["behaviours"] = behaviours;
  return e;
}

nlohmann::json dumpWorld(Engine& engine) {
  nlohmann::json root = nlohmann::json::object();
  root["scene"] = engine.activeSceneName();
  root["frame"] = engine.frameCount();
  root["elapsed_ms"] = engine.clock().elapsedMs();
  nlohmann::json log = nlohmann::json::array();
  for (const LogLine& l : engine.log().lines())
    log.push_back({{"frame", l.frame}, {"level", toString(l.level)}, {"text", l.text}});
  root["log"] = log;
  nlohmann::json objects = nlohmann::json::array();
  // Hierarchy order lists a parent before its children, so each path is its
  // parent's plus one name: `path` holds the current branch, and `branch`
  // the objects on it with where each one's path ends.
  std::string path;
  std::vector<std::pair<const GameObject*, size_t>> branch;
  for (GameObject* o : engine.hierarchy()) {
    while (!branch.empty() && branch.back().first != o->parent()) branch.pop_back();
    if (branch.empty() && o->parent()) {
      objects.push_back(dumpObject(*o));  // not reached through its parent (never in hierarchy order)
      continue;
    }
    path.resize(branch.empty() ? 0 : branch.back().second);
    if (!branch.empty()) path += '/';
    path += o->name();
    branch.push_back({o, path.size()});
    objects.push_back(dumpObject(*o, path));
  }
  root["objects"] = objects;
  for (auto& s : engine.systems()) s->dump(root);
  return root;
}

}  // namespace engine
