// The platform services as a part of the engine: the system owns the
// Platform and provides it to the engine (Engine::platform). It takes no part
// in the frame itself; the world dump shows the target frame rate
// ("target_frame_rate") and every address asked to open ("urls").
#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/platform/Platform.h"

namespace engine {

class Engine;

class PlatformSystem : public EngineSystem {
 public:
  PlatformSystem(Engine& engine, PlatformSettings settings);
  Platform& platform() { return platform_; }

  void dump(nlohmann::json& root) const override;

 private:
  Platform platform_;
};

}  // namespace engine
