/*
 * Looks systems up by interface type, so an implementation added earlier is returned as it is and
 * a local one is created only when none is found.
 */
#include "engine/sdk/Services.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/LocalAdNetwork.h"

namespace engine::sdk {

AdNetwork& adNetwork(Engine& engine) {
  if (auto* n = engine.system<AdNetwork>()) return *n;
  return engine.addSystem<LocalAdNetwork>(engine);
}

Analytics& analytics(Engine& engine) {
  if (auto* a = engine.system<Analytics>()) return *a;
  return engine.addSystem<AnalyticsLog>(engine);
}

}  // namespace engine::sdk
