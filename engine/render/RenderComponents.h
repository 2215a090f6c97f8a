// Registration of the rendering components' scene-file readers
// (MeshRenderer, RenderSettings, Light, Confetti, RenderTexture); called from
// registerUiComponents. The Camera's reader is registered with Camera.h.
#pragma once

namespace engine {
class Registry;
void registerDrawingComponents(Registry& r);
}  // namespace engine
