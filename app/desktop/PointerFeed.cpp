/*
 * Reduces mouse, touch and scripted input to one kind of pointer change, which can then be handed
 * to the engine's input. Two pieces of state last between events: the set of fingers down, which
 * gives the touch count, and the one finger that acts as the pointer.
 */
#include "app/desktop/PointerFeed.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace topple {

PointerChange PointerFeed::translate(const SDL_Event& ev, int w, int h) {
  PointerChange c;
  auto fromMouse = [&](int x, int y) {
    c.x = static_cast<float>(x);
    // SDL counts mouse y downward from the top, so it is flipped: y 0 in an 800-point window
    // becomes 800.
    c.y = static_cast<float>(h - y);
  };
  auto fromFinger = [&](float x, float y) {
    // SDL gives finger positions as fractions of the window: y 0.25 at a height of 800 becomes
    // 600.
    c.x = x * static_cast<float>(w);
    c.y = (1.0f - y) * static_cast<float>(h);
  };
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      fromMouse(ev.button.x, ev.button.y);
      c.kind = ev.type == SDL_MOUSEBUTTONDOWN ? PointerChange::Down : PointerChange::Up;
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      fromMouse(ev.motion.x, ev.motion.y);
      c.kind = PointerChange::Move;
      break;
    case SDL_FINGERDOWN:
      fingers_.insert(ev.tfinger.fingerId);
      // Later fingers are counted but move nothing while this one is held. When it lifts, no
      // remaining finger takes over; the next new touch does.
      if (primary_ < 0) {
        primary_ = ev.tfinger.fingerId;
        fromFinger(ev.tfinger.x, ev.tfinger.y);
        c.kind = PointerChange::Down;
      }
      break;
    case SDL_FINGERMOTION:
      if (ev.tfinger.fingerId == primary_) {
        fromFinger(ev.tfinger.x, ev.tfinger.y);
        c.kind = PointerChange::Move;
      }
      break;
    case SDL_FINGERUP:
      fingers_.erase(ev.tfinger.fingerId);
      if (ev.tfinger.fingerId == primary_) {
        primary_ = -1;
        fromFinger(ev.tfinger.x, ev.tfinger.y);
        c.kind = PointerChange::Up;
      }
      break;
    default: break;
  }
  return c;
}

void PointerFeed::deliver(const PointerChange& c, engine::Input& input) {
  switch (c.kind) {
    case PointerChange::Down: input.press(c.x, c.y); break;
    case PointerChange::Up: input.release(c.x, c.y); break;
    case PointerChange::Move: input.move(c.x, c.y); break;
    case PointerChange::None: break;
  }
}

PointerChange PointerFeed::fromScript(const ScriptPointer& p) {
  PointerChange c;
  c.kind = p.kind == ScriptPointer::Down ? PointerChange::Down
           : p.kind == ScriptPointer::Up ? PointerChange::Up
                                         : PointerChange::Move;
  c.x = p.x;
  c.y = p.y;
  return c;
}

}  // namespace topple
