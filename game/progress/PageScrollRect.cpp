#include "game/progress/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/GridLayout.h"

namespace game {

namespace {

/// The pages there are: the grid's active cells, at least one.
int pageCount(const engine::GameObject& content) {
  int n = 0;
  for (const engine::GameObject* c : content.children())
    if (c->activeSelf() && !c->destroyed()) ++n;
  return std::max(n, 1);
}

}  // namespace

void PageScrollRect::onCreate() {
  ScrollRect::onCreate();
  engine::RectTransform* c = content.get();
  if (!c) return;
  auto* grid = c->gameObject().getComponent<engine::GridLayout>();
  if (!grid) return;
  pageWidth_ = grid->cellSize.x + grid->spacing.x;
}

void PageScrollRect::onBeginDrag(const engine::PointerEvent& event) { ScrollRect::onBeginDrag(event); }

void PageScrollRect::onEndDrag(const engine::PointerEvent& event) {
  ScrollRect::onEndDrag(event);
  // No inertia carries the content on after the release.
  stopMovement();
  engine::RectTransform* c = content.get();
  if (!c) return;
  const float quotient = c->anchoredPosition().x / pageWidth_;
  // A page width of 0 (or a content flung out of range) has no page to snap
  // to: the content stays where the drag left it.
  if (!std::isfinite(quotient)) return;

  const int last = -(pageCount(c->gameObject()) - 1);
  // Nearest page, halves to the even one (the default rounding mode). A page
  // one or more beyond either end finishes on that end whatever a flick adds,
  // so holding it to one page past the ends first changes nothing and keeps
  // the conversion to int defined.
  const float nearest = std::clamp(std::nearbyint(quotient), static_cast<float>(last - 1), 1.0f);
  int page = static_cast<int>(nearest);
  if (page == prevPageIndex_ && std::fabs(event.delta.x) >= kFlickPixels) page += event.delta.x > 0 ? 1 : -1;
  // A flick from the first or the last page away from the others stays there.
  page = std::clamp(page, last, 0);

  c->setAnchoredPosition({pageWidth_ * static_cast<float>(page), c->anchoredPosition().y});
  prevPageIndex_ = page;
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto b = r.add<PageScrollRect>("PageScrollRect");
  engine::addScrollRectFields(b);
});

}  // namespace
}  // namespace game
