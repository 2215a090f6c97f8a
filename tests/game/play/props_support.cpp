#include "props_support.h"

namespace props_test {

namespace {

/// A list written in braces: `{}` for "none" arrives as null, and one element
/// `{x}` arrives as x itself under clang (a copy) but as [x] under GCC.
json asList(json list) {
  if (list.is_null()) return json::array();
  if (list.is_object()) return json::array({std::move(list)});
  return list;
}

}  // namespace

json object(int id, const std::string& name, engine::Vec3 p, json components, json behaviours, json extra) {
  json o = {{"id", id},
            {"name", name},
            {"position", {p.x, p.y, p.z}},
            {"components", asList(std::move(components))},
            {"behaviours", asList(std::move(behaviours))}};
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

json rigidBody(json members) {
  json c = {{"type", "RigidBody"}};
  for (auto& [k, v] : members.items()) c[k] = v;
  return c;
}

json floatingBody(json members) {
  members["useGravity"] = false;
  return rigidBody(std::move(members));
}

json box(engine::Vec3 s) { return {{"type", "BoxCollider"}, {"size", {s.x, s.y, s.z}}}; }

json sphere(float radius) { return {{"type", "SphereCollider"}, {"radius", radius}}; }

json behaviour(const std::string& cls, json fields) { return {{"class", cls}, {"fields", std::move(fields)}}; }

json scene(json objects) { return {{"objects", asList(std::move(objects))}}; }

engine::GameObject& at(engine::Engine& e, const std::string& path) {
  return engine::need(e.findPath(path), "no such object");
}

engine::Vec3 positionOf(engine::Engine& e, const std::string& path) { return at(e, path).transform().position(); }

}  // namespace props_test
