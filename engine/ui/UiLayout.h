// Where every UI element of the running scene is on a screen of a given
// size: the rectangles of Canvas.h, RectTransform.h and GridLayout.h worked
// out in screen pixels (y up), in drawing order, with the clipping of scroll
// views. The UI phase uses it to find what the pointer is on; the renderer
// draws from it.
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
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
  /// Every active element, in drawing order (later ones on top).
  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The element of `object`, or nullptr when it is not shown.
  const UiNode* find(const GameObject* object) const;
  /// The topmost raycast target (see Image.h) under `p`, or nullptr.
  const UiNode* raycast(Vec2 p) const;

 private:
  std::vector<UiNode> nodes_;
  std::unordered_map<const GameObject*, size_t> index_;
};

/// The element of one object, worked out along its ancestors only (cheaper
/// than a whole layout); false when it is not under an active canvas.
bool layoutOf(const GameObject& object, int width, int height, UiNode& out);

/// True when the object carries something the pointer can hit: a raycast-target
/// image or text, a button or a scroll view.
bool isRaycastTarget(const GameObject& object);

}  // namespace engine
