/*
 * Ties a behaviour to its class record and to the engine. Cloning and remapping walk the record's
 * field list, so registered fields need no copy code in the class itself. Timed calls, messages
 * and routines are handed to the engine along with this behaviour.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Registry.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
  // Destruction is tested apart from activity, so a behaviour on a destroyed object does not count
  // even if the object is still active.
  return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

std::string Behaviour::typeName() const { return class_ ? class_->name : "Behaviour"; }

HookSet Behaviour::hooks() const { return class_ ? class_->hooks : kAllHooks; }

// Needs class_ to be set, unlike typeName() and hooks(), which have a fallback. Members outside
// the field list, other than enabled_, keep what the factory gave them.
std::unique_ptr<Component> Behaviour::clone() const {
  std::unique_ptr<Behaviour> copy = class_->factory();
  copy->class_ = class_;
  copy->enabled_ = enabled_;
  auto& self = const_cast<Behaviour&>(*this);
  for (const FieldInfo& f : class_->fields) copyField(f, self, *copy);
  return copy;
}

void Behaviour::remapReferences(const CloneMap& map) {
  for (const FieldInfo& f : class_->fields) remapField(f, *this, map);
}

void Behaviour::invoke(const std::string& method, double seconds) { engine().invoke(*this, method, seconds); }
// The name goes by pointer so that the overload below can pass nullptr for no name.
void Behaviour::cancelInvoke(const std::string& method) { engine().cancelInvoke(*this, &method); }
void Behaviour::cancelInvoke() { engine().cancelInvoke(*this, nullptr); }
bool Behaviour::isInvoking(const std::string& method) const { return engine().isInvoking(*this, method); }
void Behaviour::sendMessage(GameObject& target, const std::string& method, bool requireReceiver) {
  engine().sendMessage(this, target, method, requireReceiver);
}
void Behaviour::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }
void Behaviour::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace engine
