/*
 * Builds a scene as a flat list of JSON objects, in which an object's id is its position plus one.
 * Callers add an object first, then hang components, behaviours and button handlers on it by id,
 * and finally pass document() to writeScene. Each addition is checked against the registry: an
 * unregistered component type or class is tallied as pending, an absent field or method as a
 * mismatch, and the rest is still written.
 */
#include "SceneWriter.h"

#include <fstream>
#include <stdexcept>

#include "Registered.h"

namespace scenegen {

int SceneWriter::add(const std::string& name, int parent, json extra) {
  // The parent must already exist, so with three objects only 0 to 3 pass; parents therefore
  // precede their children in the list.
  if (parent < 0 || parent > size()) throw std::logic_error("object '" + name + "': no parent " + std::to_string(parent));
  int id = size() + 1;
  json o = {{"id", id}, {"name", name}};
  if (parent) o["parent"] = parent;
  // Copied last, so a key in `extra` replaces an id, name or parent set above.
  for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
  objects_.push_back(std::move(o));
  return id;
}

// Id 0 wraps to a huge index and throws std::out_of_range. The reference may dangle after the next
// add(), which can reallocate the list.
json& SceneWriter::at(int id) { return objects_.at(static_cast<size_t>(id - 1)); }
const json& SceneWriter::at(int id) const { return objects_.at(static_cast<size_t>(id - 1)); }

bool SceneWriter::component(int id, json component) {
  const std::string type = component.at("type").get<std::string>();
  if (!registered::hasComponent(type)) {
    Omissions::global().pending("component " + type);
    return false;
  }
  at(id)["components"].push_back(std::move(component));
  return true;
}

bool SceneWriter::hasComponent(int id, const std::string& type) const {
  const json& o = at(id);
  if (!o.contains("components")) return false;
  for (const json& c : o["components"])
    if (c.at("type") == type) return true;
  return false;
}

bool SceneWriter::behaviour(int id, const std::string& cls, json fields, bool enabled) {
  if (!registered::hasClass(cls)) {
    Omissions::global().pending("class " + cls);
    return false;
  }
  json kept = json::object();
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // Tested before the field lookup, so a null for a field the class lacks is not tallied as a
    // mismatch.
    if (it.value().is_null()) continue;
    if (!registered::hasField(cls, it.key())) {
      Omissions::global().mismatch("field " + cls + "." + it.key());
      continue;
    }
    kept[it.key()] = it.value();
  }
  json b = {{"class", cls}, {"fields", std::move(kept)}};
  if (!enabled) b["enabled"] = false;
  at(id)["behaviours"].push_back(std::move(b));
  return true;
}

bool SceneWriter::hasBehaviour(int id, const std::string& cls) const {
  const json& o = at(id);
  if (!o.contains("behaviours")) return false;
  for (const json& b : o["behaviours"])
    if (b.at("class") == cls) return true;
  return false;
}

void SceneWriter::setField(int id, const std::string& cls, const std::string& field, json value) {
  if (value.is_null()) return;
  json& o = at(id);
  if (!o.contains("behaviours")) return;
  for (json& b : o["behaviours"]) {
    if (b.at("class") != cls) continue;
    if (!registered::hasField(cls, field)) {
      Omissions::global().mismatch("field " + cls + "." + field);
      return;
    }
    // Only the first behaviour of this class is changed; an earlier value of the field is
    // replaced.
    b["fields"][field] = std::move(value);
    return;
  }
}

json SceneWriter::bindingsJson(const std::vector<Binding>& bindings) const {
  json out = json::array();
  for (const Binding& b : bindings) {
    // Splits at the first dot: "door.open" gives class "door" and method "open".
    auto dot = b.handler.find('.');
    if (dot == std::string::npos) throw std::logic_error("handler '" + b.handler + "' is not Class.method");
    std::string cls = b.handler.substr(0, dot), method = b.handler.substr(dot + 1);
    // The class is tested first because hasMethod is also false for an unknown class, which would
    // then be tallied as a mismatch.
    if (!registered::hasClass(cls)) {
      Omissions::global().pending("class " + cls);
      continue;
    }
    if (!registered::hasMethod(cls, method)) {
      Omissions::global().mismatch("method " + b.handler);
      continue;
    }
    json e = {{"handler", b.handler}};
    if (b.target) e["target"] = ref(b.target);
    out.push_back(std::move(e));
  }
  return out;
}

bool SceneWriter::button(int id, const std::vector<Binding>& bindings, bool interactable) {
  // `onClick` is written even when no handler survives, leaving an empty array that bind() can
  // extend.
  json c = {{"type", "Button"}, {"interactable", interactable}, {"onClick", bindingsJson(bindings)}};
  return component(id, std::move(c));
}

void SceneWriter::bind(int id, const std::vector<Binding>& bindings) {
  json& o = at(id);
  if (!o.contains("components")) return;
  for (json& c : o["components"])
    if (c.at("type") == "Button") {
      // New handlers go after those already present, and only on the object's first Button.
      for (json& e : bindingsJson(bindings)) c["onClick"].push_back(std::move(e));
      return;
    }
}

json SceneWriter::componentRef(int id, const std::string& type) const {
  return hasComponent(id, type) ? ref(id) : json(nullptr);
}

int SceneWriter::find(const std::string& name) const {
  for (const json& o : objects_)
    if (o.at("name") == name) return o.at("id").get<int>();
  return 0;
}

int SceneWriter::find(const std::string& name, int parent) const {
  for (const json& o : objects_)
    if (o.at("name") == name && o.value("parent", 0) == parent) return o.at("id").get<int>();
  return 0;
}

json SceneWriter::document() const { return {{"objects", objects_}}; }

void writeScene(const std::string& folder, const std::string& name, const json& doc) {
  std::string path = folder + "/" + name + ".json";
  std::ofstream out(path);
  // Compact: the game reads every scene it loads byte by byte, and indenting
  // nearly doubles a stage's file (`jq .` shows one laid out).
  out << doc.dump() << "\n";
  // A failed open also leaves the stream in a failed state, so this one test after the write
  // reports it too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace scenegen
