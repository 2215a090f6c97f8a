/*
 * Builds an engine from one settings object, dividing it between the core and the four systems
 * added here.
 */
#include "engine/runtime/EngineSetup.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/prefs/PrefsSystem.h"

namespace engine {

std::unique_ptr<Engine> makeEngine(EngineSettings s) {
  CoreSettings core;
  // The settings came by value, so their parts can be moved out; the clock and preference store
  // change owner this way.
  core.catalogue = std::move(s.catalogue);
  core.clock = std::move(s.clock);
  core.echoLog = s.echoLog;
  auto engine = std::make_unique<Engine>(std::move(core));
  engine->addSystem<PlatformSystem>(*engine, std::move(s.platform));
  engine->addSystem<PrefsSystem>(*engine, std::move(s.prefs));
  engine->addSystem<InputSystem>(*engine);
  engine->addSystem<PhysicsSystem>(*engine);
  return engine;
}

}  // namespace engine
