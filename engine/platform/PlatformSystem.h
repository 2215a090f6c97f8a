// The platform services as a part of the engine: the system owns the
// Platform and provides it to the engine (Engine::platform). It takes no part
// in the frame itself.
#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/platform/Platform.h"

namespace engine {

class Engine;

class PlatformSystem : public EngineSystem {
 public:
  PlatformSystem(Engine& engine, PlatformSettings settings);
  Platform& platform() { return platform_; }

 private:
  Platform platform_;
};

}  // namespace engine
