// A directional light shining along its object's forward (+z) axis.
//
// Scene file: {"type": "Light", "color": "#FFFFFF", "intensity": 1}
// With no active light in the scene, a default white light falls from above
// and in front of the stage.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

struct LightSettings {
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;  ///< >= 0
};

class Light : public Component, public LightSettings {
 public:
  Light() = default;
  explicit Light(const LightSettings& s) : LightSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const LightSettings& settings() const { return *this; }

  std::string typeName() const override { return "Light"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Light>(settings()); }
};

/// The direction light travels in and its colour (times intensity), from the
/// first active Light, or the default light.
void mainLight(Engine& engine, Vec3& direction, Color& color);

}  // namespace engine
