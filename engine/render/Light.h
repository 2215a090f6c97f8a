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

class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;

  std::string typeName() const override { return "Light"; }
  std::unique_ptr<Component> clone() const override {
    auto l = std::make_unique<Light>();
    l->color = color;
    l->intensity = intensity;
    return l;
  }
};

/// The direction light travels in and its colour (times intensity), from the
/// first active Light, or the default light.
void mainLight(Engine& engine, Vec3& direction, Color& color);

}  // namespace engine
