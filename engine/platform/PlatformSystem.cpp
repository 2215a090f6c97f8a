#include "engine/platform/PlatformSystem.h"

#include "engine/core/Engine.h"

namespace engine {

PlatformSystem::PlatformSystem(Engine& engine, PlatformSettings settings)
    : platform_(std::move(settings), engine.log()) {
  engine.provide(platform_);
}

}  // namespace engine
