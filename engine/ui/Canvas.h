// A screen-space canvas: the root of a UI tree, drawn over the 3D view.
// Its layout space is the reference size (720 × 1280, portrait) scaled to the
// screen by min(width / 720, height / 1280), so the whole reference area is
// always on screen; a screen of another shape gives the canvas more room on
// one axis, which anchored elements use. Canvases draw in ascending
// `sortOrder`, then in scene order; a Canvas below another canvas is part of
// that canvas.
//
// Scene file: {"type": "Canvas", "sortOrder": 0, "referenceSize": [720, 1280]}
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct CanvasSettings {
  int sortOrder = 0;
  Vec2 referenceSize{720, 1280};
  bool operator==(const CanvasSettings&) const = default;
};

class Canvas : public Component, public CanvasSettings {
 public:
  Canvas() = default;
  explicit Canvas(const CanvasSettings& s) : CanvasSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const CanvasSettings& settings() const { return *this; }

  /// Screen pixels per layout unit on a `w` × `h` screen.
  float scaleFor(int w, int h) const;

  std::string typeName() const override { return "Canvas"; }
  std::unique_ptr<Component> clone() const override;
  void onAttach() override;
};

}  // namespace engine
