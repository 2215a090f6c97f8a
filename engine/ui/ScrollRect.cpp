/*
 * Moves a scroll view's content with the pointer and, after release, lets it coast, spring back or
 * stop at the edges. onBeginDrag() stores the start points, onDrag() places the content relative
 * to them, and onFrame() measures the speed during a drag and uses it up afterwards. Pointer
 * positions and laid-out rectangles are in screen units but content positions are in the parent's
 * units, so distances are divided by the parent's scale in between. boundsOffset() gives the
 * correction that the clamped and elastic modes share.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The spring of the elastic movement: a critically damped approach that takes
// about `smoothTime` seconds (the usual "smooth damp").
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) closely for small steps: x = 0.2 gives 0.8190 against 0.8187.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step went past the target, so it ends there; out equals target by the second line, which
  // makes the velocity 0.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

// Over-dragging an elastic view moves the content less and less.
float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows with the over-stretch but stays below viewSize, and keeps the sign: 100 past the edge of
  // a 400 view becomes about 48.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::onCreate() {
  velocity_ = {};
  dragging_ = false;
  havePrev_ = false;
}

// Screen units per unit of content position, taken from the x axis. 0 means it cannot be measured,
// and onDrag() then leaves the content alone.
float ScrollRect::contentScale() const {
  RectTransform* c = content.get();
  if (!c) return 0;
  Engine& e = const_cast<ScrollRect*>(this)->engine();
  UiNode n;
  if (!layoutOf(c->gameObject(), e.platform().screenWidth(), e.platform().screenHeight(), n)) return 0;
  return n.parentScale.x != 0 ? std::fabs(n.parentScale.x) : 0;
}

// How far the content must move from `pos`, in its own units, to cover the view again. With a view
// of 0..400, content that would lie at 50..1050 and a scale of 2, dx is -50 and the result -25.
Vec2 ScrollRect::boundsOffset(Vec2 pos) const {
  RectTransform* c = content.get();
  if (!c) return {};
  Engine& e = const_cast<ScrollRect*>(this)->engine();
  int w = e.platform().screenWidth(), h = e.platform().screenHeight();
  UiNode view, cn;
  if (!layoutOf(gameObject(), w, h, view) || !layoutOf(c->gameObject(), w, h, cn)) return {};
  float sx = cn.parentScale.x != 0 ? cn.parentScale.x : 1, sy = cn.parentScale.y != 0 ? cn.parentScale.y : 1;
  // The content's rectangle if it stood at `pos`.
  Vec2 now = c->anchoredPosition();
  UiRect r = cn.rect;
  r.x0 += (pos.x - now.x) * sx;
  r.x1 += (pos.x - now.x) * sx;
  r.y0 += (pos.y - now.y) * sy;
  r.y1 += (pos.y - now.y) * sy;
  auto axis = [](float c0, float c1, float v0, float v1) -> float {
    // A content smaller than the view keeps its start edge (left / top) on the view's.
    if (c1 - c0 < v1 - v0) return 0;
    if (c0 > v0) return v0 - c0;
    if (c1 < v1) return v1 - c1;
    return 0;
  };
  Vec2 off;
  if (horizontal) {
    // Content narrower than the view is pinned to the left edge here, because axis() would return
    // 0 for it. The vertical case pins to y1, the top.
    float dx = (r.width() < view.rect.width()) ? view.rect.x0 - r.x0 : axis(r.x0, r.x1, view.rect.x0, view.rect.x1);
    off.x = dx / sx;
  }
  if (vertical) {
    float dy = (r.height() < view.rect.height()) ? view.rect.y1 - r.y1
                                                 : axis(r.y0, r.y1, view.rect.y0, view.rect.y1);
    off.y = dy / sy;
  }
  return off;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  // Drags are measured from these start points and not step by step, so the elastic resistance is
  // applied once to the full distance and does not build up from event to event.
  pointerStart_ = e.position;
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!c || !dragging_) return;
  float s = contentScale();
  if (s <= 0) return;
  Vec2 moved = (e.position - pointerStart_) * (1.0f / s);
  Vec2 pos = c->anchoredPosition();
  if (horizontal) pos.x = contentStart_.x + moved.x;
  if (vertical) pos.y = contentStart_.y + moved.y;
  if (movementType != Unrestricted) {
    Vec2 off = boundsOffset(pos);
    if (movementType == Clamped) {
      pos = pos + off;
    } else {
      Engine& eng = engine();
      UiNode view;
      if (layoutOf(gameObject(), eng.platform().screenWidth(), eng.platform().screenHeight(), view)) {
        // Adding off reaches the edge, and subtracting the damped value leaves the content a
        // little beyond it: 100 too far in a 400 view gives 100 - 100 + 48 = 48.
        if (off.x != 0) pos.x = pos.x + off.x - rubber(off.x, view.rect.width() / s);
        if (off.y != 0) pos.y = pos.y + off.y - rubber(off.y, view.rect.height() / s);
      }
    }
  }
  c->setAnchoredPosition(pos);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onFrame() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = engine().clock().deltaTime();
  // A stopped clock would mean dividing by zero below; the negated test rejects NaN as well.
  if (!(dt > 0)) return;
  Vec2 pos = c->anchoredPosition();
  if (!dragging_) {
    Vec2 off = movementType == Unrestricted ? Vec2{} : boundsOffset(pos);
    float* v[2] = {&velocity_.x, &velocity_.y};
    float* p[2] = {&pos.x, &pos.y};
    float o[2] = {off.x, off.y};
    // Each axis springs back if it is out of bounds in elastic mode, and otherwise coasts or
    // stops. Raising decelerationRate to dt makes it the share of speed left after one second,
    // whatever the frame rate.
    for (int a = 0; a < 2; ++a) {
      if (movementType == Elastic && o[a] != 0) {
        float sp = *v[a];
        *p[a] = smoothDamp(*p[a], *p[a] + o[a], sp, elasticity, dt);
        *v[a] = std::fabs(sp) < 1 ? 0 : sp;
      } else if (inertia) {
        *v[a] *= std::pow(decelerationRate, dt);
        // Decay alone only approaches zero, so a speed under 1 unit per second is cut to end the
        // movement.
        if (std::fabs(*v[a]) < 1) *v[a] = 0;
        *p[a] += *v[a] * dt;
      } else {
        *v[a] = 0;
      }
    }
    if (movementType == Clamped) pos = pos + boundsOffset(pos);
    // An axis that is switched off returns to its current position, so leftover velocity cannot
    // move it.
    if (!horizontal) pos.x = c->anchoredPosition().x;
    if (!vertical) pos.y = c->anchoredPosition().y;
    if (!(pos == c->anchoredPosition())) c->setAnchoredPosition(pos);
  } else if (inertia && havePrev_) {
    // While dragging, the velocity follows the content's recent movement.
    Vec2 moved = (pos - prevPosition_) * (1.0f / dt);
    // Smooths out uneven pointer steps: at dt = 0.02 the velocity goes a fifth of the way to the
    // measured one. The cap at 1 prevents overshooting in frames longer than 0.1 s.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (moved - velocity_) * k;
  }
  // Stored in idle frames too, so the first frame of a drag compares with a recent position.
  prevPosition_ = c->anchoredPosition();
  havePrev_ = true;
}

}  // namespace engine
