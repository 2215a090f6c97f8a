#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::unique_ptr<Component> RenderSettings::clone() const {
  auto r = std::make_unique<RenderSettings>();
  r->sky = sky;
  r->ambient = ambient;
  r->skyAsset_ = skyAsset_;
  return r;
}

void RenderSettings::onAttach() {
  if (skyAsset_.empty()) return;
  sky = loadMaterial(engine(), skyAsset_);
  skyAsset_ = {};
}

void RenderSettings::dump(nlohmann::json& entry) const {
  if (!sky) {
    entry["sky"] = nullptr;
    return;
  }
  nlohmann::json j = sky->dump();
  Color t = sky->tint();
  j["tint"] = nlohmann::json::array({floatJson(t.r), floatJson(t.g), floatJson(t.b), floatJson(t.a)});
  entry["sky"] = j;
}

RenderSettings* renderSettings(Engine& engine) {
  RenderSettings* persistentOne = nullptr;
  for (GameObject* o : engine.ordered()) {
    if (!o->activeInHierarchy()) continue;
    auto* r = o->getComponent<RenderSettings>();
    if (!r) continue;
    GameObject* root = o;
    while (root->parent()) root = root->parent();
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
