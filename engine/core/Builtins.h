// Registration of the engine's built-in component types. Called once, when
// the registry is first used; each module adds its types here.
#pragma once

namespace engine {
class Registry;
void registerBuiltinComponents(Registry& r);
void registerUiComponents(Registry& r);
void registerPhysicsComponents(Registry& r);
void registerRenderComponents(Registry& r);
void registerAudioComponents(Registry& r);
}  // namespace engine
