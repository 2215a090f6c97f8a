// Where a UI element sits in its parent's rectangle, as anchors, pivot and size.
//
//   anchorMin, anchorMax  fractions (0..1) of the parent rectangle; equal for a
//                         fixed-size element, apart for one that stretches
//   pivot                 the point of the element (fractions of its own size)
//                         that its position places and its scale turns about
//   size                  the size added to the anchor box (for equal anchors:
//                         the element's width and height, in layout units)
//   anchored position     the pivot's offset from the anchor reference point,
//                         which is the object's local position (x, y): moving
//                         the object moves the element, and setAnchoredPosition
//                         writes the local position
// The object's local scale (x, y) scales the element and everything under it
// about the pivot; rotation is ignored by the UI.
//
// Scene file: {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//              "pivot": [0.5, 0.5], "size": [100, 100]}
// A UI object without a RectTransform fills its parent's rectangle, moved by
// its local position. Under a GridLayout the grid places the element instead
// of its anchors and position.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct RectTransformSettings {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  ///< "size" in the scene file
  bool operator==(const RectTransformSettings&) const = default;
};

class RectTransform : public Component, public RectTransformSettings {
 public:
  RectTransform() = default;
  explicit RectTransform(const RectTransformSettings& s) : RectTransformSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const RectTransformSettings& settings() const { return *this; }

  Vec2 anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
  }
  void setAnchoredPosition(Vec2 p) {
    Vec3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
  }

  std::string typeName() const override { return "RectTransform"; }
  std::unique_ptr<Component> clone() const override;
  void dump(nlohmann::json& entry) const override;
};

}  // namespace engine
