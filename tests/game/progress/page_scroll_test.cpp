// The page scroll: the snap at every drag end (nearest page, halves to even,
// the 5-pixel flick), held within the grid's pages, and left alone when
// there is no page width; and real drags, flicks and taps on its tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "game/progress/PageScrollRect.h"
#include "progress_scenes.h"

namespace {

using game::PageScrollRect;
using progress_test::json;
using testing_support::TestWorld;

json rect(json anchor, json pivot, json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor}, {"pivot", pivot}, {"size", size}};
}

struct GridSpec {
  bool content = true;
  bool grid = true;
  double cellWidth = 600;
  double spacing = 40;
  int cells = 4;
};

// A 640 × 400 view in the middle of a 720 × 1280 screen (x 40..680, y 440..840),
// elastic with inertia; its content holds `cells` pages of 600 + 40 and is as
// wide as they are (20 of padding on each side), so every page lies inside
// the view's bounds. The first cell holds a tile button at its centre.
json scrollScene(const GridSpec& g) {
  json view = {{"id", 2}, {"name", "View"}, {"parent", 1}, {"components", {rect({0.5, 0.5}, {0.5, 0.5}, {640, 400})}}};
  json fields = {{"vertical", false}, {"movementType", 1}, {"inertia", true}};
  if (g.content) fields["content"] = {{"ref", 3}};
  view["behaviours"] = {{{"class", "PageScrollRect"}, {"fields", fields}}};
  json content = {{"id", 3}, {"name", "Content"}, {"parent", 2},
                  {"components", {rect({0, 0.5}, {0, 0.5}, {g.cells * (g.cellWidth + g.spacing), 400})}}};
  if (g.grid)
    content["components"].push_back({{"type", "GridLayout"},
                                      {"cellSize", {g.cellWidth, 400}},
                                      {"spacing", {g.spacing, 0}},
                                      {"padding", {g.spacing / 2, g.spacing / 2, 0, 0}},
                                      {"constraint", "rows"},
                                      {"count", 1}});
  json objects = {{{"id", 1}, {"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}, view, content};
  for (int k = 1; k <= g.cells; ++k)
    objects.push_back({{"id", 10 + k}, {"name", "Cell" + std::to_string(k)}, {"parent", 3},
                       {"components", {rect({0.5, 0.5}, {0.5, 0.5}, {100, 100})}}});
  objects.push_back({{"id", 30}, {"name", "Tile"}, {"parent", 11},
                     {"components", {rect({0.5, 0.5}, {0.5, 0.5}, {200, 160}), {{"type", "Image"}},
                                     {{"type", "Button"}, {"onClick", {{{"handler", "scene_toStage.toLEVEL2"}}}}}}},
                     {"behaviours", {{{"class", "scene_toStage"}}}}});
  return {{"objects", objects}};
}

struct ScrollWorld {
  TestWorld w;
  PageScrollRect* view = nullptr;
  engine::RectTransform* content = nullptr;
  explicit ScrollWorld(GridSpec g = {}) {
    progress_test::addRoadStubs(w);
    progress_test::load(w, "LEVEL", scrollScene(g));
    view = w->findPath("Canvas/View")->getComponent<PageScrollRect>();
    content = w->findPath("Canvas/View/Content")->getComponent<engine::RectTransform>();
    w.frames(1);
  }
  float x() const { return content->anchoredPosition().x; }
  /// A drag end with the content at `contentX` and a last pointer movement of `deltaX`.
  void endAt(float contentX, float deltaX) {
    content->setAnchoredPosition({contentX, 7});
    view->onEndDrag(engine::PointerEvent{{0, 0}, {deltaX, 0}, {0, 0}});
  }
  void press(float px) { w->input().press(px, 640); w.frames(1); }
  void move(float px) { w->input().move(px, 640); w.frames(1); }
  void release(float px) { w->input().release(px, 640); w.frames(1); }
};

struct SnapCase {
  const char* name;
  std::vector<std::pair<float, float>> ends;  ///< (content x, last delta x) of each drag end, in order
  float x;                                    ///< where the last one leaves the content
  int index;                                  ///< and prevPageIndex after it
};

class PageSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PageSnap, SnapsToAWholePage) {
  ScrollWorld s;
  ASSERT_FLOAT_EQ(s.view->pageWidth(), 640);
  for (auto [x, dx] : GetParam().ends) s.endAt(x, dx);
  EXPECT_FLOAT_EQ(s.x(), GetParam().x);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 7) << "y is kept";
  EXPECT_EQ(s.view->prevPageIndex(), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PageSnap,
    ::testing::Values(
        SnapCase{"FlickOfFivePixelsTurnsAPage", {{-300, -5}}, -640, -1},
        SnapCase{"UnderFivePixelsSnapsBack", {{-300, -4.9f}}, 0, 0},
        SnapCase{"HalfAPageGoesToPageZero", {{-320, 0}}, 0, 0},
        SnapCase{"OneAndAHalfGoesToPageTwo", {{-960, 0}}, -1280, -2},
        SnapCase{"TwoAndAHalfGoesToPageTwo", {{-1600, 0}}, -1280, -2},
        SnapCase{"PastHalfAPageAFastMoveAddsNothing", {{-400, -30}}, -640, -1},
        SnapCase{"AFlickCountsFromThePreviousEnd", {{-640, 0}, {-700, -6}}, -1280, -2},
        SnapCase{"AFlickBackTurnsBack", {{-640, 0}, {-600, 6}}, 0, 0},
        SnapCase{"FlickAtTheFirstPageAwayStaysThere", {{40, 8}}, 0, 0},
        SnapCase{"FlickAtTheLastPageAwayStaysThere", {{-1920, 0}, {-2000, -8}}, -1920, -3},
        SnapCase{"FarBeyondTheEndsHoldsToThem", {{-1e9f, -8}}, -1920, -3}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST(PageSnapWithoutPages, NoPageWidthLeavesTheContentWhereTheDragLeftIt) {
  GridSpec noContent;
  noContent.content = false;
  GridSpec noGrid;
  noGrid.grid = false;
  GridSpec zeroWidth;
  zeroWidth.cellWidth = 0;
  zeroWidth.spacing = 0;
  for (const GridSpec& g : {noGrid, zeroWidth}) {
    ScrollWorld s(g);
    EXPECT_EQ(s.view->pageWidth(), 0.0f);
    s.endAt(-300, -8);
    EXPECT_EQ(s.x(), -300);
    s.endAt(0, 8);
    EXPECT_EQ(s.x(), 0);
    EXPECT_EQ(s.view->prevPageIndex(), 0);
  }
  ScrollWorld s(noContent);
  EXPECT_EQ(s.view->pageWidth(), 0.0f);
  s.view->onEndDrag(engine::PointerEvent{{0, 0}, {-8, 0}, {0, 0}});
  EXPECT_EQ(s.view->prevPageIndex(), 0);
}

TEST(PageSnapWithoutPages, OnlyTheGridsActiveCellsArePages) {
  ScrollWorld s;
  s.w->findPath("Canvas/View/Content/Cell4")->setActive(false);
  s.endAt(-1280, 0);
  s.endAt(-1300, -8);
  EXPECT_FLOAT_EQ(s.x(), -1280);
  EXPECT_EQ(s.view->prevPageIndex(), -2);
}

TEST(PageScrollGestures, AShortFlickTurnsOnePageAndNothingCarriesItOn) {
  ScrollWorld s;
  s.press(500);
  s.move(488);  // the drag begins 12 pixels out
  s.move(482);
  s.release(482);
  EXPECT_FLOAT_EQ(s.x(), -640);
  EXPECT_EQ(s.view->velocity(), engine::Vec2(0, 0));
  s.w.frames(60);
  EXPECT_FLOAT_EQ(s.x(), -640);
  // And back with a flick to the right.
  s.press(300);
  s.move(312);
  s.move(318);
  s.release(318);
  s.w.frames(60);
  EXPECT_FLOAT_EQ(s.x(), 0);
}

TEST(PageScrollGestures, ASlowDragOfAThirdOfAPageSnapsBackAndATapStillOpensATile) {
  ScrollWorld s;
  s.press(600);
  for (float px = 596; px >= 386; px -= 3) s.move(px);
  EXPECT_LT(s.x(), -150);
  s.release(386);
  EXPECT_FLOAT_EQ(s.x(), 0);
  s.w.frames(60);
  EXPECT_FLOAT_EQ(s.x(), 0);
  EXPECT_EQ(s.w->activeSceneName(), "LEVEL");
  // The tile sits at the middle of the first page: x 260..460.
  s.press(360);
  s.release(360);
  EXPECT_EQ(s.w->activeSceneName(), "LEVEL2");
}

}  // namespace
