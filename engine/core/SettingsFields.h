// The fields of a built-in component, listed once.
//
// Every built-in component keeps what a scene file may set in a plain
// settings struct S (Text has TextSettings, RigidBody RigidBodySettings, ...).
// One SettingsFields<S> per component lists those fields: the scene-file
// member, how it is read and checked, and whether the world dump shows it.
// The three places that handle a component's fields all use that list or the
// struct, so a field is written once:
//   the scene reader  reads the listed members, in list order (a member not in
//                     the list is refused), into a component's settings;
//   instantiation     copies the settings struct (the component's clone());
//   the world dump    writes the fields marked `dumped` (the component says
//                     where in its object's entry they go, and adds any state).
//
//   static const SettingsFields<LightSettings> fields = SettingsFields<LightSettings>()
//       .field("color", &LightSettings::color)
//       .field("intensity", &LightSettings::intensity, atLeastZero);
//   r.addComponentType("Light", fields.readerOf<Light>());
//
// Values are read by readValue() and dumped by valueJson(), overloaded for the
// core types here; a module adds overloads for its own types (the UI's Vec2).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

inline void readValue(const JsonCursor& c, int& v) { v = c.asInt(); }
inline void readValue(const JsonCursor& c, float& v) { v = c.asFloat(); }
inline void readValue(const JsonCursor& c, bool& v) { v = c.asBool(); }
inline void readValue(const JsonCursor& c, std::string& v) { v = c.asString(); }
inline void readValue(const JsonCursor& c, Color& v) { v = c.asColor(); }
inline void readValue(const JsonCursor& c, Vec3& v) { v = c.asVec3(); }

inline nlohmann::json valueJson(int v) { return v; }
inline nlohmann::json valueJson(float v) { return floatJson(v); }
inline nlohmann::json valueJson(bool v) { return v; }
inline nlohmann::json valueJson(const std::string& v) { return v; }
inline nlohmann::json valueJson(Color c) {
  return nlohmann::json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
}
inline nlohmann::json valueJson(Vec3 v) { return vec3Json(v); }

template <class S>
class SettingsFields {
 public:
  /// Reads the member's value at `value` into the settings (and checks it).
  using Reader = std::function<void(const JsonCursor& value, S& settings, RefResolver& refs)>;
  using Dumper = std::function<nlohmann::json(const S& settings)>;
  /// A check of the settings once every field is read; fails through `component`.
  using Check = std::function<void(const JsonCursor& component, const S& settings)>;

  /// A member (of S or of a base of S) read as its type; `check(value, v)`
  /// may refuse what was read (value.fail).
  template <class V, class M>
  SettingsFields& field(const char* key, V M::*member) {
    return field(key, member, [](const JsonCursor&, const V&) {});
  }
  template <class V, class M, class C>
  SettingsFields& field(const char* key, V M::*member, C check) {
    static_assert(std::is_base_of_v<M, S>, "a member of the settings");
    Field f;
    f.key = key;
    f.read = [member, check](const JsonCursor& value, S& s, RefResolver&) {
      V v{};
      readValue(value, v);
      check(value, v);
      s.*member = std::move(v);
    };
    f.dump = [member](const S& s) { return valueJson(s.*member); };
    fields_.push_back(std::move(f));
    return *this;
  }
  /// A member with a reader of its own (lists, names of enumerations, references).
  SettingsFields& field(const char* key, Reader read) {
    Field f;
    f.key = key;
    f.read = std::move(read);
    fields_.push_back(std::move(f));
    return *this;
  }
  /// The last field must be in the file.
  SettingsFields& required() {
    fields_.back().required = true;
    return *this;
  }
  /// The last field is shown in the dump, under its own key or `as`.
  SettingsFields& dumped(const char* as = nullptr) {
    Field& f = fields_.back();
    f.dumpAs = as ? as : f.key;
    return *this;
  }
  /// The same, shown as `dump` makes it.
  SettingsFields& dumped(const char* as, Dumper dump) {
    fields_.back().dump = std::move(dump);
    return dumped(as);
  }
  SettingsFields& check(Check c) {
    checks_.push_back(std::move(c));
    return *this;
  }

  /// Reads a component's scene-file description into `into`, which keeps
  /// what the file leaves out. Throws SceneError naming the file and path.
  void read(const JsonCursor& c, RefResolver& refs, S& into) const {
    c.expectObject();
    for (auto it = c.json().begin(); it != c.json().end(); ++it)
      if (it.key() != "type" && !find(it.key())) c.fail("unknown member '" + it.key() + "'");
    for (const Field& f : fields_)
      if (f.required || c.has(f.key)) f.read(c.child(f.key), into, refs);
    for (const Check& check : checks_) check(c, into);
  }

  /// The fields marked `dumped`, as a JSON object.
  nlohmann::json dump(const S& s) const {
    nlohmann::json out = nlohmann::json::object();
    for (const Field& f : fields_)
      if (!f.dumpAs.empty()) out[f.dumpAs] = f.dump(s);
    return out;
  }

  /// The registry's reader of component T, made from its settings: T derives
  /// from S (the file is read into the new component itself, so references
  /// resolve into it) or is constructed from an S.
  template <class T>
  ComponentReader readerOf() const {
    return [this](const JsonCursor& c, RefResolver& refs) -> std::unique_ptr<Component> {
      if constexpr (std::is_base_of_v<S, T>) {
        auto t = std::make_unique<T>();
        read(c, refs, *t);
        return t;
      } else {
        S s{};
        read(c, refs, s);
        return std::make_unique<T>(std::move(s));
      }
    };
  }

 private:
  struct Field {
    std::string key;
    Reader read;
    Dumper dump;
    std::string dumpAs;  // empty: not in the dump
    bool required = false;
  };
  const Field* find(const std::string& key) const {
    for (const Field& f : fields_)
      if (f.key == key) return &f;
    return nullptr;
  }
  std::vector<Field> fields_;
  std::vector<Check> checks_;
};

}  // namespace engine
