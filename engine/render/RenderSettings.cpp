/*
 * Finds the render settings in force and reaches the sky material through them. skyMaterial and
 * setSkyMaterial both call renderSettings, which walks the engine's ordered objects anew on each
 * call, so a change of scene or activity shows at once. A sky asset path is resolved in onAttach.
 */
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void RenderSettings::onAttach() {
  if (skyAsset.empty()) return;
  // A failed load sets the sky to null, where a mesh renderer would keep the material it had.
  sky = loadMaterial(engine(), skyAsset);
  skyAsset = {};
}

RenderSettings* renderSettings(Engine& engine) {
  RenderSettings* persistentOne = nullptr;
  for (GameObject* o : engine.ordered()) {
    if (!o->activeInHierarchy()) continue;
    auto* r = o->getComponent<RenderSettings>();
    if (!r) continue;
    GameObject* root = o;
    while (root->parent()) root = root->parent();
    // Persistence is read from the root, so a child counts as its topmost parent does. A
    // persistent hit is only remembered: with persistent A ahead of scene object B, B is returned.
    if (!root->persistent()) return r;
    if (!persistentOne) persistentOne = r;
  }
  return persistentOne;
}

Material* skyMaterial(Engine& engine) {
  RenderSettings* r = renderSettings(engine);
  return r ? r->sky.get() : nullptr;
}

bool setSkyMaterial(Engine& engine, std::shared_ptr<Material> material) {
  RenderSettings* r = renderSettings(engine);
  if (!r) return false;
  r->sky = std::move(material);
  return true;
}

}  // namespace engine
