#include "SceneWriter.h"

#include <fstream>
#include <stdexcept>

namespace scenegen {

int SceneWriter::add(const std::string& name, int parent, json extra) {
  int id = static_cast<int>(objects_.size()) + 1;
  json o = {{"id", id}, {"name", name}};
  if (parent) o["parent"] = parent;
  for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
  objects_.push_back(std::move(o));
  return id;
}

json& SceneWriter::at(int id) { return objects_.at(static_cast<size_t>(id - 1)); }

json& SceneWriter::component(int id, json component) {
  json& o = at(id);
  o["components"].push_back(std::move(component));
  return o["components"].back();
}

json& SceneWriter::behaviour(int id, const std::string& cls, json fields, bool enabled) {
  json& o = at(id);
  json b = {{"class", cls}, {"fields", std::move(fields)}};
  if (!enabled) b["enabled"] = false;
  o["behaviours"].push_back(std::move(b));
  return o["behaviours"].back();
}

json SceneWriter::document() const { return {{"objects", objects_}}; }

void writeScene(const std::string& folder, const std::string& name, const json& doc) {
  std::string path = folder + "/" + name + ".json";
  std::ofstream out(path);
  out << doc.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace scenegen
