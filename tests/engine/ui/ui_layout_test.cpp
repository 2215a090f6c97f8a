// Where UI elements land on screens of several sizes.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiLayout.h"
#include "tests_support/TestWorld.h"

namespace {

using engine::UiRect;
using nlohmann::json;

// One component is passed as json::array({c}): a braced single json is a copy
// of it under some compilers and a one-element array under others.
json object(int id, const std::string& name, int parent, json components, json extra = json::object()) {
  // A parent of 0 leaves the key out, which makes the object a root. The extra pairs go in last,
  // so an extra key replaces one already set here.
  json o = {{"id", id}, {"name", name}, {"components", components}};
  if (parent) o["parent"] = parent;
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

// Anchors are fractions of the parent's rectangle, and the size is added to the span between them.
// Equal anchors therefore make it the element's own size, while anchors 0 and 1 make a negative
// size an inset: -80 in a parent 720 wide gives 640.
json rect(json anchorMin, json anchorMax, json pivot, json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"size", size}};
}

void expectRect(const UiRect& r, float x0, float y0, float x1, float y1, const std::string& what) {
  EXPECT_NEAR(r.x0, x0, 0.01f) << what;
  EXPECT_NEAR(r.y0, y0, 0.01f) << what;
  EXPECT_NEAR(r.x1, x1, 0.01f) << what;
  EXPECT_NEAR(r.y1, y1, 0.01f) << what;
}

// The scale is the smaller of width / 720 and height / 1280, so neither side of the reference
// overflows. For 1000 x 700 the ratios are about 1.389 and 0.547 and the height decides; for 1125
// x 2436 they are 1.5625 and 1.903 and the width does.
TEST(CanvasScale, KeepsTheWholePortraitReferenceOnScreen) {
  engine::Canvas c;
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{720, 1280, 1}, {1440, 2560, 2}, {360, 640, 0.5f}, {1000, 700, 700 / 1280.0f},
               {720, 2000, 1}, {1125, 2436, 1125 / 720.0f}, {2436, 1125, 1125 / 1280.0f}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.scaleFor(k.w, k.h), k.scale) << k.w << "x" << k.h;
}

// Positions offset the pivot from the anchor, with y pointing up. The header's pivot is its top
// edge, anchored at 1280, so -40 puts the top at 1240 and the height of 200 puts the bottom at
// 1040.
json menuScene() {
  return {{"objects",
           {object(1, "Canvas", 0, {{{"type", "Canvas"}}}),
            object(2, "Header", 1, {rect({0, 1}, {1, 1}, {0.5, 1}, {-80, 200}), {{"type", "Image"}}}, {{"position", {0, -40, 0}}}),
            object(3, "Play", 1, {rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {100, 100}), {{"type", "Image"}}},
                   {{"position", {0, -200, 0}}}),
            object(4, "Corner", 1, json::array({rect({1, 0}, {1, 0}, {1, 0}, {50, 20})}), {{"position", {-10, 10, 0}}}),
            object(5, "Fill", 1, json::array()),
            object(6, "Inside", 2, json::array({rect({0, 0}, {1, 1}, {0.5, 0.5}, {-20, -20})}))}}};
}

TEST(UiLayout, AnchorsPivotAndSizePlaceElementsOnThePortraitScreen) {
  testing_support::TestWorld w;
  w.loadJson("menu", menuScene());
  engine::UiLayout l;
  l.build(w.engine(), 720, 1280);
  expectRect(l.find(w->find("Canvas"))->rect, 0, 0, 720, 1280, "canvas");
  expectRect(l.find(w->find("Header"))->rect, 40, 1040, 680, 1240, "header: stretched across the top");
  expectRect(l.find(w->find("Play"))->rect, 310, 390, 410, 490, "play: centred, moved down");
  expectRect(l.find(w->find("Corner"))->rect, 660, 10, 710, 30, "corner: pinned bottom-right");
  expectRect(l.find(w->find("Fill"))->rect, 0, 0, 720, 1280, "no rect: fills its parent");
  expectRect(l.find(w->find("Inside"))->rect, 50, 1050, 670, 1230, "inset in the header");
}

TEST(UiLayout, OtherScreensScaleTheLayoutAndStretchAlongTheSpareRoom) {
  testing_support::TestWorld w;
  w.loadJson("menu", menuScene());
  engine::UiLayout l;
  l.build(w.engine(), 1440, 2560);
  expectRect(l.find(w->find("Play"))->rect, 620, 780, 820, 980, "double size");
  // A landscape window: the scale follows the height, the header stretches the full width.
  l.build(w.engine(), 1000, 700);
  // In canvas units this screen is 1280 tall but 1000 / s, about 1829, wide. Heights stay the
  // portrait numbers times s, while x counts from the real screen edges or from the centre at 500.
  float s = 700 / 1280.0f;
  expectRect(l.find(w->find("Header"))->rect, 40 * s, 1040 * s, 1000 - 40 * s, 1240 * s, "landscape header");
  expectRect(l.find(w->find("Play"))->rect, 500 - 50 * s, 350 - 250 * s, 500 + 50 * s, 350 - 150 * s, "landscape play");
}

// The screen fitting scales "Canvas/Panel" to 0.85 and moves "Canvas/Panel/header":
// a scale works about the element's pivot and carries its children along.
TEST(UiLayout, LocalScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
  testing_support::TestWorld w;
  w.loadJson("level", {{"objects",
                        {object(1, "Canvas", 0, {{{"type", "Canvas"}}}),
                         object(2, "Panel", 1, json::array({rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})})),
                         object(3, "header", 2, json::array({rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {200, 100})}))}}});
  w->findPath("Canvas/Panel")->transform().setLocalScale({0.85f, 0.85f, 0});
  w->findPath("Canvas/Panel/header")->transform().setLocalPosition({0, 125, 0});
  engine::UiLayout l;
  l.build(w.engine(), 720, 1280);
  // The pivot stays at (360, 640). Half of 720 * 0.85 is 306, giving 54 and 666; half of 1280 *
  // 0.85 is 544, giving 96 and 1184.
  expectRect(l.find(w->find("Panel"))->rect, 54, 96, 666, 1184, "panel");
  // 125 units up inside the scaled panel: 106.25 pixels.
  expectRect(l.find(w->find("header"))->rect, 360 - 85, 640 + 106.25f - 42.5f, 360 + 85, 640 + 106.25f + 42.5f, "header");
  engine::UiNode one;
  ASSERT_TRUE(engine::layoutOf(*w->find("header"), 720, 1280, one));
  expectRect(one.rect, 360 - 85, 640 + 106.25f - 42.5f, 360 + 85, 640 + 106.25f + 42.5f, "one element alone");
  EXPECT_FLOAT_EQ(one.parentScale.x, 0.85f);
}

TEST(UiLayout, GridPlacesActiveChildrenInCellsFromTheTopLeft) {
  json kids = json::array();
  kids.push_back(object(1, "Canvas", 0, {{{"type", "Canvas"}}}));
  kids.push_back(object(2, "Grid", 1,
                        {rect({0, 1}, {0, 1}, {0, 1}, {400, 400}),
                         {{"type", "GridLayout"}, {"cellSize", {100, 50}}, {"spacing", {10, 5}},
                          {"padding", {20, 0, 30, 0}}, {"constraint", "columns"}, {"count", 3}}}));
  // The size of 7 and the position of 999 must have no effect, because the grid sets both. With c1
  // inactive, c2 moves up into the second slot.
  for (int i = 0; i < 5; ++i)
    kids.push_back(object(10 + i, "c" + std::to_string(i), 2, json::array({rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {7, 7})}),
                          {{"position", {999, 999, 0}}, {"active", i != 1}}));
  testing_support::TestWorld w;
  w.loadJson("g", {{"objects", kids}});
  engine::UiLayout l;
  l.build(w.engine(), 720, 1280);
  // Grid from (0, 880) to (400, 1280); cells start 20 in and 30 down.
  expectRect(l.find(w->find("c0"))->rect, 20, 1200, 120, 1250, "first cell");
  EXPECT_EQ(l.find(w->findPath("Canvas/Grid/c1", true)), nullptr);  // inactive: no cell
  expectRect(l.find(w->find("c2"))->rect, 130, 1200, 230, 1250, "second cell");
  expectRect(l.find(w->find("c3"))->rect, 240, 1200, 340, 1250, "third cell");
  // The fourth active child finds three columns full and starts a row, with its top at 1250 - 50 -
  // 5 = 1195.
  expectRect(l.find(w->find("c4"))->rect, 20, 1145, 120, 1195, "next row");
  engine::UiNode one;
  // The slot must be counted over active siblings here too: counting c1 would put c4 at x 130.
  ASSERT_TRUE(engine::layoutOf(*w->find("c4"), 720, 1280, one));
  expectRect(one.rect, 20, 1145, 120, 1195, "one element alone");
}

TEST(UiLayout, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  engine::GridLayout g;
  g.cellSize = {100, 100};
  g.spacing = {20, 0};
  UiRect parent{0, 0, 350, 1000};
  // 100 + 20 + 100 + 20 + 100 = 340 fits; a fourth column would not.
  EXPECT_FLOAT_EQ(g.cell(2, 6, parent).x0, 240);
  // Cell 3 wraps to the second row, whose top is 1000 - 100 = 900, as the vertical spacing is 0.
  EXPECT_FLOAT_EQ(g.cell(3, 6, parent).x0, 0);
  EXPECT_FLOAT_EQ(g.cell(3, 6, parent).y1, 900);
  // Now cells fill downwards, two to a column: cell 1 lies under cell 0, and cell 2 opens the next
  // column at 100 + 20 = 120.
  g.vertical = true;
  g.constraint = engine::GridLayout::Constraint::Rows;
  g.count = 2;
  EXPECT_FLOAT_EQ(g.cell(1, 6, parent).x0, 0);
  EXPECT_FLOAT_EQ(g.cell(2, 6, parent).x0, 120);
}

TEST(UiLayout, RaycastFindsTheTopmostTargetAndSkipsPassThroughGraphics) {
  testing_support::TestWorld w;
  // With no RectTransform the images fill their canvases, so (10, 10) lies in all three. "Back" is
  // listed before "Front", so scene order alone would give the wrong winner, and "Glass" lies over
  // "Under" without being a target.
  w.loadJson("r", {{"objects",
                    {object(1, "Back", 0, {{{"type", "Canvas"}, {"sortOrder", 5}}}),
                     object(2, "Under", 1, {{{"type", "Image"}}}),
                     object(3, "Front", 0, {{{"type", "Canvas"}, {"sortOrder", 0}}}),
                     object(4, "Over", 3, {{{"type", "Image"}}}),
                     object(5, "Glass", 1, {{{"type", "Image"}, {"raycastTarget", false}}})}}});
  engine::UiLayout l;
  l.build(w.engine(), 720, 1280);
  // Canvases draw by sort order: "Back" (5) is over "Front" (0).
  ASSERT_NE(l.raycast({10, 10}), nullptr);
  EXPECT_EQ(l.raycast({10, 10})->object->name(), "Under");
  w->find("Under")->setActive(false);
  // The layout holds the result of its last build, so it is built again before the second ray,
  // which then falls through to the lower canvas.
  l.build(w.engine(), 720, 1280);
  EXPECT_EQ(l.raycast({10, 10})->object->name(), "Over");
}

}  // namespace
