/*
 * Answers yes-or-no questions against the engine's global registry, and keeps one process-wide
 * tally of omitted names that the scene writer adds to and report() turns into JSON.
 */
#include "Registered.h"

#include "engine/core/Registry.h"

namespace scenegen {

namespace registered {

bool hasClass(const std::string& cls) { return engine::Registry::global().findClass(cls) != nullptr; }

bool hasField(const std::string& cls, const std::string& field) {
  const engine::ClassInfo* info = engine::Registry::global().findClass(cls);
  // An unknown class also gives false, so callers ask hasClass first to tell a missing class from
  // a missing field.
  return info && info->field(field);
}

bool hasMethod(const std::string& cls, const std::string& method) {
  const engine::ClassInfo* info = engine::Registry::global().findClass(cls);
  return info && info->hasMethod(method);
}

bool hasComponent(const std::string& type) {
  return engine::Registry::global().findComponentType(type) != nullptr;
}

}  // namespace registered

Omissions& Omissions::global() {
  static Omissions o;
  return o;
}

void Omissions::pending(const std::string& what) { ++pending_[what]; }
void Omissions::mismatch(const std::string& what) { ++mismatches_[what]; }

nlohmann::json Omissions::report() const {
  return {{"pending", pending_}, {"mismatches", mismatches_}};
}

}  // namespace scenegen
