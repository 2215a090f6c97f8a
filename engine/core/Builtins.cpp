/*
 * Passes one registry to each module in turn: UI, physics, rendering, then audio.
 */
#include "engine/core/Builtins.h"

namespace engine {

void registerBuiltinComponents(Registry& r) {
  registerUiComponents(r);
  registerPhysicsComponents(r);
  registerRenderComponents(r);
  registerAudioComponents(r);
}

}  // namespace engine
