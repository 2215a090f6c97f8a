/*
 * Turns the pointer's state in each frame into button clicks and scroll-view drags. onUi() brings
 * the layout up to date, a press on a button or an active scroll view starts the single gesture_,
 * and follow() advances it until the release ends it as a drag or a possible click. Targets are
 * looked up in the layout, so it must be updated first. Handlers run game code that may change the
 * scene, so the gesture is cleared before the release handlers are called.
 */
#include "engine/ui/UiSystem.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace engine {

UiSystem& uiSystem(Engine& engine) {
  if (auto* s = engine.system<UiSystem>()) return *s;
  return engine.addSystem<UiSystem>(engine);
}

GameObject* UiSystem::pressedButton() const {
  if (!gesture_.active || gesture_.dragging) return nullptr;
  return gesture_.button.get();
}

void UiSystem::targetsAt(Vec2 p, GameObject*& button, ScrollRect*& scroll) const {
  button = nullptr;
  scroll = nullptr;
  const UiNode* hit = layout_.raycast(p);
  if (!hit) return;
  // Walks up from the hit object and keeps the nearest of each kind, so a label in a button in a
  // scroll view finds both.
  for (GameObject* o = hit->object; o; o = o->parent()) {
    if (!button && o->getComponent<Button>()) button = o;
    if (!scroll)
      for (auto& c : o->components())
        if (auto* s = dynamic_cast<ScrollRect*>(c.get()); s && s->isActiveAndEnabled()) {
          scroll = s;
          break;
        }
    if (button && scroll) return;
  }
}

void UiSystem::beginGesture(Vec2 p) {
  GameObject* button = nullptr;
  ScrollRect* scroll = nullptr;
  targetsAt(p, button, scroll);
  if (!button && !scroll) return;
  gesture_ = {};
  gesture_.active = true;
  gesture_.button = button;
  gesture_.scroll = scroll;
  gesture_.press = gesture_.last = p;
}

void UiSystem::follow(Vec2 p, bool released) {
  Gesture& g = gesture_;
  ScrollRect* scroll = g.scroll.get();
  if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
  Vec2 delta = p - g.last;
  // Measured from the press point, so slow movement adds up over frames: from (100, 100) to (106,
  // 108) is hypot(6, 8) = 10.
  if (scroll && !g.dragging && std::hypot(p.x - g.press.x, p.y - g.press.y) >= kDragThreshold) {
    g.dragging = true;
    g.lastDelta = delta;
    PointerEvent e{p, delta, g.press};
    engine_.guarded(scroll, "onBeginDrag", [&] { scroll->onBeginDrag(e); });
  } else if (scroll && g.dragging && (delta.x != 0 || delta.y != 0)) {
    g.lastDelta = delta;
    PointerEvent e{p, delta, g.press};
    engine_.guarded(scroll, "onDrag", [&] { scroll->onDrag(e); });
  }
  g.last = p;
  if (!released) return;
  Gesture done = g;
  g = {};
  if (done.dragging) {
    if (scroll) {
      // Passes the last delta that moved the drag, as the pointer is often still in the release
      // frame.
      PointerEvent e{p, done.lastDelta, done.press};
      engine_.guarded(scroll, "onEndDrag", [&] { scroll->onEndDrag(e); });
    }
    return;
  }
  GameObject* pressed = done.button.get();
  if (!pressed) return;
  GameObject* button = nullptr;
  ScrollRect* under = nullptr;
  targetsAt(p, button, under);
  if (button == pressed) click(*pressed);
}

void UiSystem::click(GameObject& object) {
  auto* button = object.getComponent<Button>();
  if (!button || !button->interactable || object.destroyed() || !object.activeInHierarchy()) return;
  // Copied because a handler may change or destroy the button while the loop runs.
  std::vector<ButtonBinding> bindings = button->onClick;
  for (const ButtonBinding& bind : bindings) {
    GameObject* target = bind.target.isNull() ? &object : bind.target.get();
    // A target that was set but no longer resolves is skipped, not replaced by the button's
    // object.
    if (!target || target->destroyed()) continue;
    Component* c = target->getComponentByType(bind.className);
    if (auto* b = dynamic_cast<Behaviour*>(c)) engine_.callMethod(*b, bind.method, "button");
  }
}

void UiSystem::onUi() {
  Input& in = engine_.input();
  for (const std::string& path : in.takeClicks())
    if (GameObject* o = engine_.findPath(path, false)) click(*o);
  // Read the pointer before it is hidden from the scene.
  bool down = in.buttonDown(), up = in.buttonUp(), held = in.button();
  Vec3 p3 = in.pointer();
  Vec2 p{p3.x, p3.y};
  layout_.update(engine_, engine_.platform().screenWidth(), engine_.platform().screenHeight());
  if (gesture_.active && down) {
    // Release and press in one frame: still held means the release came first
    // and ended the old gesture here; otherwise the old release was never seen.
    if (up && held) {
      follow(p, true);
      up = false;
    } else {
      follow(gesture_.last, true);
    }
  }
  if (down) beginGesture(p);
  if (!gesture_.active) return;
  // A scroll view owns its gesture; a button press stays visible to the scene
  // (a quick tap still reaches the ball launcher) but starts no view drag.
  if (gesture_.scroll)
    in.consumeByUi();
  else
    in.markPressOnUi();
  // Also runs in the frame of the press, so a press and release within one frame still clicks.
  follow(p, up);
}

}  // namespace engine
