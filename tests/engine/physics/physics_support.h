// Scene pieces and a recording behaviour for the physics tests.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

using nlohmann::json;

/// {"id", "name", "position", "components"} plus any members in `extra`.
json object(int id, const std::string& name, engine::Vec3 position, json components, json extra = json::object());
json rigidBody(json members = json::object());
json box(engine::Vec3 size, bool trigger = false, engine::Vec3 center = {});
json sphere(float radius, bool trigger = false, engine::Vec3 center = {});
/// A static 20 x 1 x 20 table whose top is at y = 0.
json table(int id = 1);
/// A trigger box below the table, catching anything that falls off (the fall zone).
json fallZone(int id, bool withProbe = true);
/// The PhysicsProbe behaviour with its label.
json probe(const std::string& label);

/// Every hook call of every PhysicsProbe, as "<label>.<hook>(<other object name>)".
std::vector<std::string>& trace();
/// Only the entries starting with `prefix`.
std::vector<std::string> traceOf(const std::string& prefix);

/// Records its trigger and contact hooks in trace(); keeps the last collision seen.
class PhysicsProbe : public engine::Behaviour {
 public:
  std::string label;
  engine::Collision lastStart;
  engine::Collision lastStay;
  engine::Collision lastEnd;
  std::string lastTriggerCollider;  // type name of the collider that entered
  void onTriggerEnter(engine::Component& other) override;
  void onContactStart(const engine::Collision& c) override;
  void onContactStay(const engine::Collision& c) override;
  void onContactEnd(const engine::Collision& c) override;
};

/// Destroys whatever enters its object's trigger.
class TriggerDestroyer : public engine::Behaviour {
 public:
  void onTriggerEnter(engine::Component& other) override;
};

/// Holds a reference to an object (a template, for instance) for the test to use.
class Holder : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> target;
};

/// The trace entries of `label`, with runs of equal entries folded: "cube.stay(platform) x29".
std::vector<std::string> foldedTrace(const std::string& label);

engine::RigidBody& bodyOf(engine::Engine& e, const std::string& path);
engine::GameObject& objectAt(engine::Engine& e, const std::string& path);

/// Position and rotation of every active object with a RigidBody (every body in
/// the world), in scene order, as raw floats.
std::vector<float> poses(engine::Engine& e);

}  // namespace physics_test
