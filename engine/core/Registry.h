// The registry of behaviour classes and built-in component types.
//
// Every behaviour class registers under its exact class name, with its public
// fields (what scene files may set and the dump shows) and its named methods
// (for messages, delayed calls and button handlers). Every engine module
// registers its own component types the same way. There is one path: static
// Registrar objects, run the first time the registry is used.
//
//   static engine::Registrar reg([](engine::Registry& r) {
//     r.add<scorecamera>("scorecamera")
//         .field("score", &scorecamera::score)
//         .method("tamazero", &scorecamera::tamazero);
//   });
//
// A family of near-identical classes registers one implementation under each
// member's name, with a factory that captures the member's row.
//
// A name is registered once: a second registration of a class name (or of a
// component type) is refused, the first one stays, and the registry's log
// gets a line naming both places; every engine copies the registry's lines
// into its own log when it starts. (The libraries holding registrars are
// linked whole, see engine/CMakeLists.txt, so none is left out.)
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

/// A reference to a resource (texture, sprite, clip, material) by its resource path.
struct AssetRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetRef&) const = default;
};

enum class FieldKind { Int, Float, Bool, String, Color, Vec3, Object, Component, Asset };
const char* toString(FieldKind k);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool list = false;
  /// Component kind: picks the referenced component on a target object (nullptr: none fits).
  std::function<Entity*(GameObject&)> pick;
  std::string refType;  ///< for messages: the component type expected
  /// Scalar fields: the value. List fields: element `i` (after resize).
  std::function<void*(Behaviour&, size_t)> element;
  std::function<size_t(Behaviour&)> size;          ///< lists only
  std::function<void(Behaviour&, size_t)> resize;  ///< lists only
};

struct ClassInfo {
  std::string name;
  /// Where it was registered (the source file and line), for the message
  /// that refuses a second registration of its name.
  const char* originFile = "";
  int originLine = 0;
  std::function<std::unique_ptr<Behaviour>()> factory;
  /// The hooks the class overrides (hooksOf), taken from the type its factory makes.
  HookSet hooks = kAllHooks;
  std::vector<FieldInfo> fields;
  std::map<std::string, std::function<void(Behaviour&)>> methods;
  /// Resets class-level state; run at the start of every run.
  std::vector<std::function<void()>> resetStatics;
  /// Fields still to be added: a family with thousands of numbered fields
  /// adds them when the class is first looked up (Registry::findClass), so a
  /// run pays only for the classes it uses.
  std::function<void()> pendingFields;

  const FieldInfo* field(const std::string& n) const;
  bool hasMethod(const std::string& n) const { return methods.count(n) != 0; }
};

namespace detail {
template <class V> struct FieldTraits;
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldTraits<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<AssetRef> { static constexpr FieldKind kind = FieldKind::Asset; };
template <> struct FieldTraits<Handle<GameObject>> { static constexpr FieldKind kind = FieldKind::Object; };
template <class T> struct FieldTraits<Handle<T>> { static constexpr FieldKind kind = FieldKind::Component; };

/// Handles are handed out as HandleBase*, everything else as the value's own pointer.
template <class V>
void* erase(V* p) {
  if constexpr (std::is_base_of_v<HandleBase, V>)
    return static_cast<HandleBase*>(p);
  else
    return p;
}

template <class V>
void setPicker(FieldInfo& f) {
  if constexpr (FieldTraits<V>::kind == FieldKind::Component) {
    using T = std::remove_cvref_t<decltype(*std::declval<V>().get())>;
    f.pick = [](GameObject& o) -> Entity* { return o.getComponent<T>(); };
    f.refType = "component";
  }
}
}  // namespace detail

template <class B>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// A public field held in a data member.
  template <class V>
  ClassBuilder& field(const std::string& name, V B::*member) {
    return fieldAt<V>(name, [member](B& b) -> V* { return &(b.*member); });
  }
  /// A public field held anywhere the accessor says (families with numbered fields).
  template <class V, class F>
  ClassBuilder& fieldAt(const std::string& name, F accessor) {
    FieldInfo f;
    f.name = name;
    if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
      using E = typename V::value_type;
      f.kind = detail::FieldTraits<E>::kind;
      f.list = true;
      detail::setPicker<E>(f);
      f.element = [accessor](Behaviour& b, size_t i) -> void* {
        return detail::erase(&(*accessor(static_cast<B&>(b)))[i]);
      };
      f.size = [accessor](Behaviour& b) { return accessor(static_cast<B&>(b))->size(); };
      f.resize = [accessor](Behaviour& b, size_t n) { accessor(static_cast<B&>(b))->resize(n); };
    } else {
      f.kind = detail::FieldTraits<V>::kind;
      detail::setPicker<V>(f);
      f.element = [accessor](Behaviour& b, size_t) -> void* { return detail::erase(accessor(static_cast<B&>(b))); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  ClassBuilder& method(const std::string& name, void (B::*m)()) {
    info_.methods[name] = [m](Behaviour& b) { (static_cast<B&>(b).*m)(); };
    return *this;
  }
  ClassBuilder& method(const std::string& name, std::function<void(B&)> fn) {
    info_.methods[name] = [fn](Behaviour& b) { fn(static_cast<B&>(b)); };
    return *this;
  }
  /// Adds the fields `fill` adds when the class is first looked up, not now.
  ClassBuilder& deferFields(std::function<void(ClassBuilder&)> fill) {
    ClassInfo* info = &info_;
    info_.pendingFields = [info, fill = std::move(fill)] {
      ClassBuilder b(*info);
      fill(b);
    };
    return *this;
  }
  /// Class-level state: `reset` puts it back to its initial values at the start of a run.
  ClassBuilder& statics(std::function<void()> reset) {
    info_.resetStatics.push_back(std::move(reset));
    return *this;
  }
  ClassInfo& info() { return info_; }

 private:
  ClassInfo& info_;
};

class Component;
class JsonCursor;
class RefResolver;

/// Builds a built-in component from its scene-file description.
using ComponentReader = std::function<std::unique_ptr<Component>(const JsonCursor&, RefResolver&)>;

class Registry {
 public:
  /// The process-wide registry, with every Registrar's classes in it.
  static Registry& global();

  /// Registers behaviour class B under `name`. When the name is taken, the
  /// registration is refused (see above): what the builder adds goes nowhere.
  /// `file` and `line` name the place of the call (the caller's, by default).
  template <class B>
  ClassBuilder<B> add(const std::string& name, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return add<B>(name, [] { return std::make_unique<B>(); }, file, line);
  }
  /// With a factory `make` (returning a std::unique_ptr of B or of a class
  /// derived from it, whose hooks are the ones called).
  template <class B, class Make>
  ClassBuilder<B> add(const std::string& name, Make make, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
    using Made = typename std::invoke_result_t<Make&>::element_type;
    static_assert(std::is_base_of_v<B, Made>, "the factory must make a B");
    ClassInfo& info = addClass(name, file, line);
    info.factory = [make]() mutable -> std::unique_ptr<Behaviour> { return make(); };
    info.hooks = hooksOf<Made>();
    return ClassBuilder<B>(info);
  }
  /// Registers a built-in component type's reader; refused like a class when the type is taken.
  void addComponentType(const std::string& type, ComponentReader reader, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());

  const ClassInfo* findClass(const std::string& name) const;
  const ComponentReader* findComponentType(const std::string& type) const;
  std::vector<std::string> classNames() const;
  /// A new behaviour of the class with its field defaults; nullptr for an unknown class.
  std::unique_ptr<Behaviour> create(const std::string& name) const;
  /// Runs every class's reset of its class-level state.
  void resetStatics() const;
  /// What registration had to say (refused registrations).
  const Log& log() const { return log_; }

 private:
  struct ComponentType {
    ComponentReader reader;
    const char* originFile;
    int originLine;
  };
  ClassInfo& addClass(const std::string& name, const char* file, int line);
  void refuse(const char* what, const std::string& name, const std::string& taken, const std::string& again);
  std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
  std::map<std::string, ComponentType> components_;
  std::vector<std::unique_ptr<ClassInfo>> refused_;  // what refused registrations build on
  Log log_;
};

/// Registers classes from a static initialiser.
class Registrar {
 public:
  explicit Registrar(std::function<void(Registry&)> fn);
};

}  // namespace engine
