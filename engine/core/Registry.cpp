#include "engine/core/Registry.h"

#include <mutex>

#include "engine/core/Builtins.h"

namespace engine {

const char* toString(FieldKind k) {
  switch (k) {
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Color: return "colour";
    case FieldKind::Vec3: return "vector";
    case FieldKind::Object: return "object reference";
    case FieldKind::Component: return "component reference";
    case FieldKind::Asset: return "resource path";
  }
  return "?";
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

namespace {
std::vector<std::function<void(Registry&)>>& registrars() {
  static std::vector<std::function<void(Registry&)>> r;
  return r;
}
}  // namespace

Registrar::Registrar(std::function<void(Registry&)> fn) { registrars().push_back(std::move(fn)); }

Registry& Registry::global() {
  static Registry r;
  static std::once_flag once;
  std::call_once(once, [] {
    registerBuiltinComponents(r);
    for (auto& fn : registrars()) fn(r);
  });
  return r;
}

ClassInfo& Registry::addClass(const std::string& name) {
  auto& slot = classes_[name];
  if (!slot) slot = std::make_unique<ClassInfo>();
  *slot = ClassInfo{};
  slot->name = name;
  return *slot;
}

void Registry::addComponentType(const std::string& type, ComponentReader reader) {
  components_[type] = std::move(reader);
}

const ClassInfo* Registry::findClass(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

const ComponentReader* Registry::findComponentType(const std::string& type) const {
  auto it = components_.find(type);
  return it == components_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::classNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : classes_) out.push_back(n);
  return out;
}

std::unique_ptr<Behaviour> Registry::create(const std::string& name) const {
  const ClassInfo* info = findClass(name);
  if (!info) return nullptr;
  std::unique_ptr<Behaviour> b = info->factory();
  b->class_ = info;
  return b;
}

void Registry::resetStatics() const {
  for (auto& [_, info] : classes_)
    for (auto& fn : info->resetStatics) fn();
}

}  // namespace engine
