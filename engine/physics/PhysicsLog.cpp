/*
 * Tags warnings as physics and drops them when no engine is current.
 */
#include "engine/physics/PhysicsLog.h"

#include "engine/core/Engine.h"

namespace engine {

void physicsWarning(const std::string& text) {
  if (Engine* e = Engine::currentOrNull()) ModuleLog(e->log(), "physics").warning(text);
}

}  // namespace engine
