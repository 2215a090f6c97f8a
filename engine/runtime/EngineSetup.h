// The standard engine: the core (engine/core) with the systems every run
// plugs in, added in the order the frame runs them:
//   the platform services   (engine/platform: no frame part)
//   the preference store    (engine/prefs: committed last in every frame)
//   the input               (engine/input: sampled first in every frame)
//   physics                 (engine/physics: the frame's physics phase)
// The UI, rendering, audio and SDK systems are added by their modules when
// first used (a canvas entering the world adds the UI, and so on), or by the
// runner for the session's services.
#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace engine {

/// Everything a run sets up: the core's settings and those of the standard systems.
struct EngineSettings {
  SceneCatalogue catalogue;
  PlatformSettings platform;
  std::unique_ptr<Clock> clock;  ///< default: SimulatedClock at 60 fps
  std::unique_ptr<Prefs> prefs;  ///< default: in memory
  bool echoLog = false;
};

/// An engine with the standard systems. Throws std::logic_error when another engine is running.
std::unique_ptr<Engine> makeEngine(EngineSettings settings);

}  // namespace engine
