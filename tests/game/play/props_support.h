// Small scenes for the stage-prop tests: objects with bodies, colliders and
// behaviours written as scene JSON.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace props_test {

using nlohmann::json;

/// {"id", "name", "position", "components", "behaviours"} plus any members in `extra`;
/// a single component or behaviour in braces is taken as a list of one.
json object(int id, const std::string& name, engine::Vec3 position, json components = json::array(),
            json behaviours = json::array(), json extra = json::object());
json rigidBody(json members = json::object());
/// A body without gravity, as the velocity movers' blocks have.
json floatingBody(json members = json::object());
json box(engine::Vec3 size = {1, 1, 1});
json sphere(float radius);
json behaviour(const std::string& cls, json fields = json::object());
/// {"objects": objects}; a single object in braces is taken as a list of one.
json scene(json objects);

engine::GameObject& at(engine::Engine& e, const std::string& path);
engine::Vec3 positionOf(engine::Engine& e, const std::string& path);

}  // namespace props_test
