// A UI text element: `text` in DejaVu Sans at `fontSize` layout units,
// wrapped at the width of the element's rectangle, aligned left, centred or
// right and centred vertically. Unlike an image it lets the pointer through
// unless "raycastTarget" is true (labels should not hide what lies below them).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct TextSettings {
  std::string text;
  int fontSize = 40;
  Color color{0, 0, 0, 1};
  /// "left", "center" or "right".
  std::string alignment = "center";
  bool raycastTarget = false;
};

class Text : public Component, public TextSettings {
 public:
  Text() = default;
  explicit Text(const TextSettings& s) : TextSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const TextSettings& settings() const { return *this; }

  std::string typeName() const override { return "Text"; }
  std::unique_ptr<Component> clone() const override;
  void dump(nlohmann::json& entry) const override;
};

}  // namespace engine
