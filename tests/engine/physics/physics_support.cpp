/*
 * Builds scene JSON out of nested pieces and gives the tests back what the engine did with them.
 * The component builders return JSON that object() gathers into one scene entry, and the registrar
 * ties the class names used in that JSON to the three behaviours. During a run the probe's hooks
 * append to one process-wide trace, which traceOf() and foldedTrace() read without clearing, so
 * entries of an earlier test stay until somebody empties it. The lookups throw instead of
 * returning null.
 */
#include "physics_support.h"

#include <stdexcept>

#include "engine/core/Registry.h"

namespace physics_test {

namespace {
json vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The strings must match the "class" and "fields" keys that probe() and the scenes write.
engine::Registrar registrar([](engine::Registry& r) {
  r.add<PhysicsProbe>("PhysicsProbe").field("label", &PhysicsProbe::label);
  r.add<TriggerDestroyer>("TriggerDestroyer");
  r.add<Holder>("Holder").field("target", &Holder::target);
});

// Label "ball", hook "enter" and an object named "zone" give "ball.enter(zone)"; a null `other`
// gives "?". The name is copied, so the entry outlives the object.
void record(const std::string& label, const char* hook, const engine::GameObject* other) {
  trace().push_back(label + "." + hook + "(" + (other ? other->name() : std::string("?")) + ")");
}
}  // namespace

json object(int id, const std::string& name, engine::Vec3 position, json components, json extra) {
  json o = {{"id", id}, {"name", name}, {"position", vec(position)}, {"components", std::move(components)}};
  // Copied last, so a key in `extra` replaces a standard one of the same name.
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

json rigidBody(json members) {
  json c = {{"type", "RigidBody"}};
  for (auto& [k, v] : members.items()) c[k] = v;
  return c;
}

json box(engine::Vec3 size, bool trigger, engine::Vec3 center) {
  return {{"type", "BoxCollider"}, {"size", vec(size)}, {"trigger", trigger}, {"center", vec(center)}};
}

json sphere(float radius, bool trigger, engine::Vec3 center) {
  return {{"type", "SphereCollider"}, {"radius", radius}, {"trigger", trigger}, {"center", vec(center)}};
}

json table(int id) { return object(id, "table", {0, -0.5f, 0}, json::array({box({20, 1, 20})})); }

json fallZone(int id, bool withProbe) {
  json extra = json::object();
  if (withProbe) extra["behaviours"] = json::array({probe("zone")});
  // Centre -6 and height 4 make the zone span y = -8 to -4, three units clear of the table's
  // underside at -1.
  return object(id, "zone", {0, -6, 0}, json::array({box({60, 4, 60}, true)}), extra);
}

json probe(const std::string& label) { return {{"class", "PhysicsProbe"}, {"fields", {{"label", label}}}}; }

std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

// Callers end the prefix with the dot, or "ball" would also match a label such as "ball2".
std::vector<std::string> traceOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& s : trace())
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

void PhysicsProbe::onTriggerEnter(engine::Component& other) {
  lastTriggerCollider = other.typeName();
  record(label, "enter", &other.gameObject());
}
void PhysicsProbe::onContactStart(const engine::Collision& c) {
  lastStart = c;
  record(label, "start", c.other);
}
void PhysicsProbe::onContactStay(const engine::Collision& c) {
  lastStay = c;
  record(label, "stay", c.other);
}
void PhysicsProbe::onContactEnd(const engine::Collision& c) {
  lastEnd = c;
  record(label, "end", c.other);
}

void TriggerDestroyer::onTriggerEnter(engine::Component& other) { engine().destroy(&other.gameObject()); }

std::vector<std::string> foldedTrace(const std::string& label) {
  std::vector<std::string> out;
  std::vector<std::string> mine = traceOf(label + ".");
  for (size_t i = 0; i < mine.size();) {
    // j runs to the first entry that differs, so only neighbours fold: a, a, b, a becomes "a x2",
    // "b", "a".
    size_t j = i;
    while (j < mine.size() && mine[j] == mine[i]) ++j;
    out.push_back(j - i == 1 ? mine[i] : mine[i] + " x" + std::to_string(j - i));
    i = j;
  }
  return out;
}

engine::GameObject& objectAt(engine::Engine& e, const std::string& path) {
  engine::GameObject* o = e.findPath(path);
  if (!o) throw std::runtime_error("no object at " + path);
  return *o;
}

engine::RigidBody& bodyOf(engine::Engine& e, const std::string& path) {
  auto* rb = objectAt(e, path).getComponent<engine::RigidBody>();
  if (!rb) throw std::runtime_error("no RigidBody on " + path);
  return *rb;
}

std::vector<float> poses(engine::Engine& e) {
  std::vector<float> out;
  for (engine::GameObject* o : e.ordered()) {
    // Inactive objects are out of the physics world, so they are left out here too.
    if (!o->activeInHierarchy() || !o->getComponent<engine::RigidBody>()) continue;
    engine::Vec3 p = o->transform().position();
    engine::Quat q = o->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

}  // namespace physics_test
