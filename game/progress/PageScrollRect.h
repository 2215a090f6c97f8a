// A horizontal scroll view whose content is a grid of equal pages: at the end
// of every drag it snaps the content to a whole page, and a quick flick that
// did not carry the content past half a page still turns one page.
//
// The content starts at anchored x 0 on the first page; the later pages lie
// to its right, so page p (0, −1, −2, …) sits at anchored x p × pageWidth.
// A drag end never leaves the content between pages, and never beyond the
// first or the last of the grid's active cells.
//
// Scene file: as the engine's ScrollRect (see engine/ui/ScrollRect.h), with
// class "PageScrollRect"; its content must carry a GridLayout whose cells
// are the pages.
#pragma once
#include "engine/ui/ScrollRect.h"

namespace game {

class PageScrollRect : public engine::ScrollRect {
 public:
  /// The scroll view's own creation, then the page width from the content's grid.
  void onCreate() override;
  void onBeginDrag(const engine::PointerEvent& event) override;
  /// The snap.
  void onEndDrag(const engine::PointerEvent& event) override;

  /// A page's width in the content's layout units: the grid's cell width plus
  /// its horizontal spacing; 0 without a content or without a grid.
  float pageWidth() const { return pageWidth_; }
  /// The page at which the last drag end left the content (0 at creation).
  int prevPageIndex() const { return prevPageIndex_; }

  /// A last pointer movement of at least this many pixels turns a page on its own.
  static constexpr float kFlickPixels = 5.0f;

 private:
  float pageWidth_ = 0;
  int prevPageIndex_ = 0;
};

}  // namespace game
