/*
 * Finds the scene's directional light by walking the ordered objects up to the first active one
 * with a Light, falling back to a fixed, slightly warm light pointing down.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace engine {

void mainLight(Engine& engine, Vec3& direction, Color& color) {
  for (GameObject* o : engine.ordered()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* l = o->getComponent<Light>()) {
      direction = o->transform().forward().normalized();
      // Nothing is clamped, so an intensity above 1 can push channels past 1.
      color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
      return;
    }
  }
  direction = Vec3{0.35f, -1.0f, 0.55f}.normalized();
  color = {0.85f, 0.85f, 0.82f, 1};
}

}  // namespace engine
