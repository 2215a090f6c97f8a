// A scene's render settings: its sky material and ambient light. One object
// of the scene carries the component; where several are active, the first
// of the current scene wins over those on persistent objects.
//
// Scene file:
//   {"type": "RenderSettings", "sky": {"tint": "#8DDEFFFF", "texture": "Textures/background/texture1"}
//                                    | "Materials/<name>",
//    "ambient": "#707070"}
// The sky is drawn behind everything: its "_MainTex" stretched over the view
// and multiplied by twice its "_Tint"; without a texture, a vertical gradient
// of the tint.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Engine;

struct RenderSettingsValues {
  /// The sky material; nullptr for none (the camera's clear colour shows).
  std::shared_ptr<Material> sky;
  /// A sky material asset, resolved when the object enters the world.
  AssetRef skyAsset;
  /// Light reaching every surface from all sides.
  Color ambient{0.45f, 0.45f, 0.48f, 1};
};

class RenderSettings : public Component, public RenderSettingsValues {
 public:
  RenderSettings() = default;
  explicit RenderSettings(const RenderSettingsValues& s) : RenderSettingsValues(s) {}
  /// What a scene file sets, and a copy takes.
  const RenderSettingsValues& settings() const { return *this; }

  void setSkyAsset(AssetRef path) { skyAsset = std::move(path); }

  std::string typeName() const override { return "RenderSettings"; }
  std::unique_ptr<Component> clone() const override;
  void onAttach() override;
  void dump(nlohmann::json& entry) const override;

};

/// The active render settings of the running scene, or nullptr.
RenderSettings* renderSettings(Engine& engine);
/// The scene's sky material itself (changes show everywhere it is used); nullptr when there is none.
Material* skyMaterial(Engine& engine);
/// Replaces the scene's sky material (e.g. by a tinted copy); false when the scene has no render settings.
bool setSkyMaterial(Engine& engine, std::shared_ptr<Material> material);

}  // namespace engine
