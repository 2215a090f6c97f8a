/*
 * Moves the values of registered behaviour fields between scene JSON, live objects and the world
 * dump. The field functions treat a plain field as a single element and a list element by element,
 * and hand each untyped element pointer to a helper that picks the cast from the field's kind.
 * References take a path of their own: reading goes through the RefResolver, copying keeps the
 * original's target, and remapping is a separate pass that needs a filled CloneMap.
 */
#include "engine/core/FieldValue.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace engine {

// Goes through text because widening a float to double exposes its rounding: 0.1f would be dumped
// as 0.10000000149011612, while "0.1" parsed as a double stays 0.1.
nlohmann::json floatJson(float v) {
  // The shortest form of a float takes far fewer than 32 characters, which leaves room for the
  // terminator that to_chars does not write and strtod needs.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  *r.ptr = 0;
  return std::strtod(buf, nullptr);
}

nlohmann::json vec3Json(Vec3 v) { return nlohmann::json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }

// A component is written as its object's path, so references to two components of one object look
// the same in the dump.
nlohmann::json refJson(const HandleBase& h) {
  Entity* e = h.entity();
  if (!e) return nullptr;
  if (auto* o = dynamic_cast<GameObject*>(e)) return o->path();
  if (auto* c = dynamic_cast<Component*>(e)) return c->gameObject().path();
  return nullptr;
}

namespace {

Entity* pickObject(GameObject& o) { return &o; }

// The casts are unchecked: `p` must point at storage of exactly the type that `f.kind` stands for.
void readOne(const FieldInfo& f, void* p, const JsonCursor& v, RefResolver& refs) {
  switch (f.kind) {
    case FieldKind::Int: *static_cast<int*>(p) = v.asInt(); break;
    case FieldKind::Float: *static_cast<float*>(p) = v.asFloat(); break;
    case FieldKind::Bool: *static_cast<bool*>(p) = v.asBool(); break;
    case FieldKind::String: *static_cast<std::string*>(p) = v.asString(); break;
    case FieldKind::Color: *static_cast<Color*>(p) = v.asColor(); break;
    case FieldKind::Vec3: *static_cast<Vec3*>(p) = v.asVec3(); break;
    // JSON null becomes an empty path, and dumpOne turns an empty path back into null.
    case FieldKind::Asset: static_cast<AssetRef*>(p)->path = v.json().is_null() ? "" : v.asString(); break;
    case FieldKind::Object: refs.read(v, *static_cast<HandleBase*>(p), pickObject, "object"); break;
    case FieldKind::Component: refs.read(v, *static_cast<HandleBase*>(p), f.pick, f.refType); break;
  }
}

nlohmann::json dumpOne(const FieldInfo& f, void* p) {
  switch (f.kind) {
    case FieldKind::Int: return *static_cast<int*>(p);
    case FieldKind::Float: return floatJson(*static_cast<float*>(p));
    case FieldKind::Bool: return *static_cast<bool*>(p);
    case FieldKind::String: return *static_cast<std::string*>(p);
    case FieldKind::Color: {
      auto& c = *static_cast<Color*>(p);
      return nlohmann::json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
    }
    case FieldKind::Vec3: return vec3Json(*static_cast<Vec3*>(p));
    case FieldKind::Asset: {
      auto& a = *static_cast<AssetRef*>(p);
      return a.empty() ? nlohmann::json(nullptr) : nlohmann::json(a.path);
    }
    case FieldKind::Object:
    case FieldKind::Component: return refJson(*static_cast<HandleBase*>(p));
  }
  // Reached only by a kind outside the cases above, since each of them returns.
  return nullptr;
}

void copyOne(const FieldInfo& f, void* from, void* to) {
  switch (f.kind) {
    case FieldKind::Int: *static_cast<int*>(to) = *static_cast<int*>(from); break;
    case FieldKind::Float: *static_cast<float*>(to) = *static_cast<float*>(from); break;
    case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<bool*>(from); break;
    case FieldKind::String: *static_cast<std::string*>(to) = *static_cast<std::string*>(from); break;
    case FieldKind::Color: *static_cast<Color*>(to) = *static_cast<Color*>(from); break;
    case FieldKind::Vec3: *static_cast<Vec3*>(to) = *static_cast<Vec3*>(from); break;
    case FieldKind::Asset: *static_cast<AssetRef*>(to) = *static_cast<AssetRef*>(from); break;
    // The copied handle still has the original's target; remapField is what passes it through the
    // clone map.
    case FieldKind::Object:
    case FieldKind::Component: *static_cast<HandleBase*>(to) = *static_cast<HandleBase*>(from); break;
  }
}

}  // namespace

void readField(const FieldInfo& f, Behaviour& b, const JsonCursor& value, RefResolver& refs) {
  if (!f.list) {
    readOne(f, f.element(b, 0), value, refs);
    return;
  }
  size_t n = value.arraySize();
  // Sized before any element pointer is taken, as resizing may move the elements. If a value then
  // throws, the elements before it have already been written.
  f.resize(b, n);
  for (size_t i = 0; i < n; ++i) readOne(f, f.element(b, i), value.at(i), refs);
}

nlohmann::json dumpField(const FieldInfo& f, Behaviour& b) {
  if (!f.list) return dumpOne(f, f.element(b, 0));
  nlohmann::json arr = nlohmann::json::array();
  size_t n = f.size(b);
  for (size_t i = 0; i < n; ++i) arr.push_back(dumpOne(f, f.element(b, i)));
  return arr;
}

void copyField(const FieldInfo& f, Behaviour& from, Behaviour& to) {
  if (!f.list) {
    copyOne(f, f.element(from, 0), f.element(to, 0));
    return;
  }
  size_t n = f.size(from);
  f.resize(to, n);
  for (size_t i = 0; i < n; ++i) copyOne(f, f.element(from, i), f.element(to, i));
}

// Other kinds must return first, because their storage is no HandleBase and the cast below would
// be invalid.
void remapField(const FieldInfo& f, Behaviour& b, const CloneMap& map) {
  if (f.kind != FieldKind::Object && f.kind != FieldKind::Component) return;
  size_t n = f.list ? f.size(b) : 1;
  for (size_t i = 0; i < n; ++i) map.remap(*static_cast<HandleBase*>(f.element(b, i)));
}

}  // namespace engine
