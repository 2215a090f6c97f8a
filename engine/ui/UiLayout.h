// Where every UI element of the running scene is on a screen of a given
// size: the rectangles of Canvas.h, RectTransform.h and GridLayout.h worked
// out in screen pixels (y up), in drawing order, with the clipping of scroll
// views. The UI phase uses it to find what the pointer is on; the renderer
// draws from it.
//
// A layout is worked out again only when what it was worked out from changed:
// the hierarchy (objects entering, leaving, reparented, activated or
// deactivated, components added: Engine::hierarchyVersion), the screen size,
// or an element's own rectangle inputs (its RectTransform, Canvas or
// GridLayout settings, its local position and scale), which are compared bit
// for bit with the values it was built from (a NaN is the same NaN). Texts,
// colours and sprites are read by the drawing and the hit test themselves,
// so a change to them needs no new layout.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Engine;
class GameObject;

struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;  ///< the root canvas it belongs to
  UiRect rect;                      ///< on screen, pixels
  UiRect clip;                      ///< the part of the screen it may draw in
  Vec2 scale;                       ///< screen pixels per layout unit inside the element (its children's units)
  Vec2 parentScale;                 ///< screen pixels per unit of its own position
};

class UiLayout {
 public:
  /// Lays out every active canvas of `engine` on a `width` × `height` screen.
  void build(Engine& engine, int width, int height);
  /// Builds unless the layout is still good for `engine` on that screen; true when it built.
  bool update(Engine& engine, int width, int height);
  /// True when nothing the layout was worked out from has changed since.
  bool upToDate(const Engine& engine, int width, int height) const;
  /// Layouts worked out so far (builds), for the tests of the cache.
  uint64_t builds() const { return builds_; }
  /// Every active element, in drawing order (later ones on top).
  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The element of `object`, or nullptr when it is not shown.
  const UiNode* find(const GameObject* object) const;
  /// The topmost raycast target (see Image.h) under `p`, or nullptr.
  const UiNode* raycast(Vec2 p) const;

 private:
  /// What an element's rectangle was worked out from, besides the hierarchy.
  struct Inputs {
    const RectTransform* rect = nullptr;
    RectTransformSettings rectSettings;
    const Canvas* canvas = nullptr;
    CanvasSettings canvasSettings;
    const GridLayout* grid = nullptr;
    GridLayoutSettings gridSettings;
    Vec3 localPosition;
    Vec3 localScale;
  };
  static Inputs inputsOf(const GameObject& object);
  /// Whether `object` still has the inputs it had at the build.
  static bool unchanged(const Inputs& was, const GameObject& object);

  std::vector<UiNode> nodes_;
  std::vector<Inputs> inputs_;  // one per node
  std::unordered_map<const GameObject*, size_t> index_;
  bool built_ = false;
  const Engine* engine_ = nullptr;
  uint64_t version_ = 0;
  int width_ = 0, height_ = 0;
  uint64_t builds_ = 0;
};

/// The element of one object, worked out along its ancestors only (cheaper
/// than a whole layout); false when it is not under an active canvas.
bool layoutOf(const GameObject& object, int width, int height, UiNode& out);

/// True when the object carries something the pointer can hit: a raycast-target
/// image or text, a button or a scroll view.
bool isRaycastTarget(const GameObject& object);

}  // namespace engine
