// The physics module's voice in the log of the running engine: lines tagged
// "physics" (see ModuleLog). A component may be set up before it is on an
// object in the world, so the lines go to the engine of the run, if any.
#pragma once
#include <string>

namespace engine {

class Engine;

/// Writes "physics: <text>" as a warning to the running engine's log; nothing when none runs.
void physicsWarning(const std::string& text);

}  // namespace engine
