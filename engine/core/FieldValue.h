// Generic reading, writing, copying and dumping of registered behaviour fields.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"

namespace engine {

class CloneMap;
class JsonCursor;
class RefResolver;

/// Sets field `f` of `b` from a scene-file value; throws SceneError naming the path.
void readField(const FieldInfo& f, Behaviour& b, const JsonCursor& value, RefResolver& refs);
/// The field's current value for the world dump (references as the target's path or null).
nlohmann::json dumpField(const FieldInfo& f, Behaviour& b);
void copyField(const FieldInfo& f, Behaviour& from, Behaviour& to);
void remapField(const FieldInfo& f, Behaviour& b, const CloneMap& map);
/// A float as the shortest decimal that reads back as the same float.
nlohmann::json floatJson(float v);
nlohmann::json vec3Json(Vec3 v);
/// The dump's form of a reference: the target object's path, or null.
nlohmann::json refJson(const HandleBase& h);

}  // namespace engine
