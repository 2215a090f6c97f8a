// The UI phase of the frame (phase 2): the clicks queued for this frame
// (Input::click, the input script's `click PATH`), then pointer presses on
// buttons and drags of scroll views.
//
// A press that lands on a raycast target belonging to a button or a scroll
// view (the target itself or an ancestor; see Image.h) starts a UI gesture.
// From that frame up to and including the frame of its release:
// - for a scroll view, the scene sees no press, release, hold or touch
//   (Input::consumeByUi);
// - for a button, the scene still sees the press and release, so a quick tap
//   on a button is still a tap for the ball launcher, but the press is marked
//   (Input::markPressOnUi) and starts no orbit drag. A button that must not
//   throw (the pause button) gets there first: the UI phase runs its handler
//   before the launcher's frame step.
// A press anywhere else is left to the scene.
//
// Click: press and release both on the same interactable button (the topmost
// target under the pointer at both moments) and no drag begun in between →
// click(button's object), in this frame's UI phase.
// Drag: see ScrollRect.h (10-pixel threshold, begin / drag / end handlers).
// A queued click at a path runs click() on the active object there, with no
// pointer involved.
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Button;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  /// Pixels the pointer must move from its press before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  void onUi() override;
  /// Runs the handlers bound to the button on `object`, each guarded, when it
  /// is active and interactable: a behaviour's named method on the binding's
  /// target (the button's own object when it names none).
  void click(GameObject& object);
  void onSceneUnloaded() override { gesture_ = {}; }

  /// The layout of this frame's UI phase (for tests).
  const UiLayout& layout() const { return layout_; }
  /// The layout as things stand now on a `width` × `height` screen, worked
  /// out again only if something it depends on changed (the renderer draws it).
  const UiLayout& layoutFor(int width, int height) {
    layout_.update(engine_, width, height);
    return layout_;
  }
  /// Layouts worked out so far.
  uint64_t layoutBuilds() const { return layout_.builds(); }
  /// The object of the button held down now (drawn pressed), or nullptr.
  GameObject* pressedButton() const;

 private:
  struct Gesture {
    bool active = false;
    Handle<GameObject> button;
    Handle<ScrollRect> scroll;
    Vec2 press;
    Vec2 last;
    Vec2 lastDelta;
    bool dragging = false;
  };
  /// The button and scroll view the topmost target under `p` belongs to.
  void targetsAt(Vec2 p, GameObject*& button, ScrollRect*& scroll) const;
  void beginGesture(Vec2 p);
  void follow(Vec2 p, bool released);

  Engine& engine_;
  UiLayout layout_;
  Gesture gesture_;
};

/// The UI system of `engine`, added on first use (canvases and buttons add it
/// when they enter the world).
UiSystem& uiSystem(Engine& engine);

}  // namespace engine
