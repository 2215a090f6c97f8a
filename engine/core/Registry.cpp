/*
 * Gathers callbacks while static objects are constructed and runs them once, on the first use of
 * the global registry, to fill two maps keyed by name. The first entry under a name stays; a later
 * one is logged and set aside. Lookups return pointers into those maps, or null, and creating a
 * behaviour goes through the class lookup, which first adds the fields whose registration was
 * deferred.
 */
#include "engine/core/Registry.h"

#include <mutex>
#include <utility>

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
// A function-local static is built when the first Registrar needs it, whatever order the source
// files' static objects are initialised in.
std::vector<std::function<void(Registry&)>>& registrars() {
  static std::vector<std::function<void(Registry&)>> r;
  return r;
}

/// "File.cpp:line": the file's name without its folder.
std::string originOf(const char* path, int line) {
  std::string file = path;
  size_t slash = file.rfind('/');
  if (slash != std::string::npos) file = file.substr(slash + 1);
  return file + ":" + std::to_string(line);
}
}  // namespace

Registrar::Registrar(std::function<void(Registry&)> fn) { registrars().push_back(std::move(fn)); }

Registry& Registry::global() {
  // Never destroyed: taking apart thousands of field tables at exit is work
  // for nothing, and behaviours torn down by other statics may still look here.
  static Registry& r = *new Registry;
  static std::once_flag once;
  // Callbacks must use the registry they are handed: calling global() from one would enter
  // call_once again on the same flag. A Registrar constructed after this has run is stored but not
  // called.
  std::call_once(once, [] {
    for (auto& fn : registrars()) fn(r);
  });
  return r;
}

void Registry::refuse(const char* what, const std::string& name, const std::string& taken,
                      const std::string& again) {
  ModuleLog(log_, "registry").error(std::string(what) + " '" + name + "' registered again at " + again +
             " is refused; the one registered at " + taken + " stays");
}

ClassInfo& Registry::addClass(const std::string& name, const char* file, int line) {
  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  info->originFile = file;
  info->originLine = line;
  auto [it, added] = classes_.try_emplace(name, nullptr);
  if (!added) {
    refuse("behaviour class", name, originOf(it->second->originFile, it->second->originLine), originOf(file, line));
    // The caller still needs a ClassInfo to build on, so the refused one is kept alive here. Each
    // is its own allocation, so references handed out survive the vector's growth.
    refused_.push_back(std::move(info));
    return *refused_.back();
  }
  it->second = std::move(info);
  return *it->second;
}

void Registry::addComponentType(const std::string& type, ComponentReader reader, const char* file, int line) {
  auto [it, added] = components_.try_emplace(type, ComponentType{std::move(reader), file, line});
  if (!added) refuse("component type", type, originOf(it->second.originFile, it->second.originLine), originOf(file, line));
}

const ClassInfo* Registry::findClass(const std::string& name) const {
  auto it = classes_.find(name);
  if (it == classes_.end()) return nullptr;
  ClassInfo* info = it->second.get();
  // Emptied before it is called, so the fields are added once and a lookup of the same class from
  // inside the fill does not start it again.
  if (info->pendingFields) std::exchange(info->pendingFields, nullptr)();
  return info;
}

const ComponentReader* Registry::findComponentType(const std::string& type) const {
  auto it = components_.find(type);
  return it == components_.end() ? nullptr : &it->second.reader;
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
