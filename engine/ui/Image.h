// A UI image: a sprite (a texture by resource path, stretched over the
// element's rectangle) drawn in `color`; without a sprite, a plain rectangle
// of the colour. An alpha of 1 or more draws fully opaque. With a border, the
// sprite is drawn sliced: its corners keep their size (in layout units) and
// its edges and middle stretch.
//
// Scene file: {"type": "Image", "sprite": "UI/button", "color": "#FFFFFF",
//              "border": 0, "raycastTarget": true}
// A raycast target takes pointer presses: presses on it reach the button or
// scroll view it belongs to (itself or an ancestor), and it hides what lies
// below it from the pointer.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

struct ImageSettings {
  AssetRef sprite;
  Color color{1, 1, 1, 1};
  /// Slice border in sprite pixels (0: stretched whole).
  float border = 0;
  bool raycastTarget = true;
};

class Image : public Component, public ImageSettings {
 public:
  Image() = default;
  explicit Image(const ImageSettings& s) : ImageSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const ImageSettings& settings() const { return *this; }

  std::string typeName() const override { return "Image"; }
  std::unique_ptr<Component> clone() const override;
  void dump(nlohmann::json& entry) const override;
};

}  // namespace engine
