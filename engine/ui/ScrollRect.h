// A scroll view: dragging inside its rectangle moves its content, an object
// with a RectTransform below it. It is a behaviour, so the game may derive
// from it and override its creation step and its drag handlers; a derived
// class registers the scroll view's fields with addScrollRectFields().
//
// The UI phase of each frame calls the drag handlers: onBeginDrag once the
// pointer, pressed inside the view, has moved 10 pixels from where it went
// down; onDrag in each later frame in which it moves; onEndDrag when it is
// released. A button pressed inside the view gets no click once a drag has
// begun. Its per-frame step carries the content on after a release (inertia)
// and, by movement type, springs it back or holds it inside the view.
// The view clips its content to its own rectangle.
//
// Scene file (a behaviour):
//   {"class": "ScrollRect", "fields": {"content": {"ref": <object with a RectTransform>},
//    "horizontal": true, "vertical": true, "movementType": 1, "elasticity": 0.1,
//    "inertia": true, "decelerationRate": 0.135}}
// movementType: 0 unrestricted, 1 elastic, 2 clamped.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

/// A pointer event of a drag, in screen pixels (y up).
struct PointerEvent {
  Vec2 position;       ///< where the pointer is
  Vec2 delta;          ///< its movement since the previous drag event
  Vec2 pressPosition;  ///< where it went down
};

class ScrollRect : public Behaviour {
 public:
  enum MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Handle<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  int movementType = Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  /// The scroll view's own creation step (derived classes call it first).
  void onCreate() override;
  /// Carries the content on after a drag and keeps it in bounds.
  void onFrame() override;

  virtual void onBeginDrag(const PointerEvent& event);
  virtual void onDrag(const PointerEvent& event);
  virtual void onEndDrag(const PointerEvent& event);

  /// Stops the content's movement: no inertia carries it on.
  void stopMovement() { velocity_ = {}; }
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

 private:
  /// Screen pixels per content-position unit; 0 when the view is not on a canvas.
  float contentScale() const;
  /// How far (in content units) the content must move to lie inside the view; 0 on free axes.
  Vec2 boundsOffset(Vec2 contentPosition) const;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  bool havePrev_ = false;
};

/// Registers the scroll view's scene fields on a class derived from it.
template <class T>
void addScrollRectFields(ClassBuilder<T>& b) {
  b.template fieldAt<Handle<RectTransform>>("content", [](T& s) { return &s.content; });
  b.template fieldAt<bool>("horizontal", [](T& s) { return &s.horizontal; });
  b.template fieldAt<bool>("vertical", [](T& s) { return &s.vertical; });
  b.template fieldAt<int>("movementType", [](T& s) { return &s.movementType; });
  b.template fieldAt<float>("elasticity", [](T& s) { return &s.elasticity; });
  b.template fieldAt<bool>("inertia", [](T& s) { return &s.inertia; });
  b.template fieldAt<float>("decelerationRate", [](T& s) { return &s.decelerationRate; });
}

}  // namespace engine
