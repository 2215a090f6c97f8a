// The UI layout is worked out again only when something it depends on
// changed: each kind of change is seen by the next hit test (the UI phase)
// and by the next drawing (UiSystem::layoutFor), and frames with no change
// and no input work out no layout at all.
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests_support/TestWorld.h"

namespace {

using nlohmann::json;
using engine::Engine;
using engine::GameObject;
using engine::UiLayout;
using engine::Vec2;

json rect(json size) { return {{"type", "RectTransform"}, {"size", size}}; }

// On a 720 × 1280 screen: "Box" (200 × 100, centred) under "Cover" (the same
// place, drawn later) and its "Label" (a text, no target), "Side" (a panel 300 units to
// the right), "Grid" (a grid of two cells near the top), and a cube that
// falls through the frames without touching the UI.
json scene() {
  json img = {{"type", "Image"}};
  return {{"objects",
           {{{"id", 1}, {"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}},
            {{"id", 2}, {"name", "Box"}, {"parent", 1}, {"components", {rect({200, 100}), img}}},
            {{"id", 4}, {"name", "Cover"}, {"parent", 1}, {"components", {rect({200, 100}), img}}},
            {{"id", 3}, {"name", "Label"}, {"parent", 4}, {"components", {rect({100, 50}), {{"type", "Text"}, {"text", "A"}}}}},
            {{"id", 5}, {"name", "Side"}, {"parent", 1}, {"position", {300, 0, 0}}, {"components", {rect({100, 100})}}},
            {{"id", 6}, {"name", "Grid"}, {"parent", 1}, {"position", {0, 500, 0}},
             {"components", {rect({400, 100}), {{"type", "GridLayout"}, {"cellSize", {100, 100}}}}}},
            {{"id", 7}, {"name", "Cell1"}, {"parent", 6}, {"components", {rect({10, 10}), img}}},
            {{"id", 8}, {"name", "Cell2"}, {"parent", 6}, {"components", {rect({10, 10}), img}}},
            {{"id", 9}, {"name", "Cube"}, {"position", {0, 50, 0}},
             {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}}}}}}};
}

/// The objects and rectangles of a layout, for comparing two of them.
std::vector<std::tuple<const GameObject*, float, float, float, float>> shape(const UiLayout& l) {
  std::vector<std::tuple<const GameObject*, float, float, float, float>> out;
  for (const auto& n : l.nodes()) out.emplace_back(n.object, n.rect.x0, n.rect.y0, n.rect.x1, n.rect.y1);
  return out;
}

UiLayout fresh(Engine& e) {
  UiLayout l;
  l.build(e, e.platform().screenWidth(), e.platform().screenHeight());
  return l;
}

const GameObject* hitIn(const UiLayout& l, Vec2 p) {
  const engine::UiNode* n = l.raycast(p);
  return n ? n->object : nullptr;
}

struct Change {
  const char* kind;
  std::function<void(Engine&)> apply;
  Vec2 probe;  ///< where the topmost target changes with it
};

const std::vector<Change>& changes() {
  static const std::vector<Change> table = {
      {"activity: the cover goes", [](Engine& e) { e.find("Cover")->setActive(false); }, {360, 640}},
      {"destroyed: the cover goes", [](Engine& e) { e.destroy(e.find("Cover")); }, {360, 640}},
      {"parent: the box moves under the side panel",
       [](Engine& e) { e.find("Box")->setParent(e.find("Side"), false); }, {660, 640}},
      {"rect: the box grows wider than its cover",
       [](Engine& e) { e.find("Box")->getComponent<engine::RectTransform>()->sizeDelta = {400, 100}; }, {500, 640}},
      {"rect: the cover's anchor moves",
       [](Engine& e) { e.find("Cover")->getComponent<engine::RectTransform>()->anchorMin = {0, 0.5f}; }, {100, 640}},
      {"position: the cover slides away",
       [](Engine& e) { e.find("Cover")->getComponent<engine::RectTransform>()->setAnchoredPosition({0, 300}); },
       {360, 640}},
      {"scale: the cover shrinks", [](Engine& e) { e.find("Cover")->transform().setLocalScale({0.1f, 0.1f, 1}); },
       {300, 640}},
      {"text: the label becomes a target",
       [](Engine& e) { e.find("Label")->getComponent<engine::Text>()->raycastTarget = true; }, {360, 640}},
      {"component: the side panel gets an image",
       [](Engine& e) { e.find("Side")->addComponent<engine::Image>(); }, {660, 640}},
      {"object: a new panel on top",
       [](Engine& e) {
         GameObject* o = e.createObject("New", e.find("Canvas"));
         o->addComponent<engine::RectTransform>();
         o->addComponent<engine::Image>();
       },
       {360, 640}},
      {"grid: the cells grow", [](Engine& e) { e.find("Grid")->getComponent<engine::GridLayout>()->cellSize = {200, 100}; },
       {540, 140}},
      {"canvas: a smaller reference size",
       [](Engine& e) { e.find("Canvas")->getComponent<engine::Canvas>()->referenceSize = {360, 640}; }, {500, 640}},
      {"screen size: twice as large", [](Engine& e) { e.platform().setScreenSize(1440, 2560); }, {720, 1280}},
  };
  return table;
}

TEST(UiLayoutCache, EachKindOfChangeIsSeenByTheNextHitTestAndTheNextDrawing) {
  for (const Change& c : changes()) {
    for (bool drawing : {false, true}) {
      testing_support::TestWorld w;
      w.loadJson("ui", scene());
      w.frames(1);
      Engine& e = w.engine();
      engine::UiSystem& ui = engine::uiSystem(e);
      const UiLayout before = fresh(e);
      const GameObject* hitBefore = hitIn(before, c.probe);
      c.apply(e);
      const UiLayout after = fresh(e);
      bool hitChanges = hitBefore != hitIn(after, c.probe);
      ASSERT_TRUE(hitChanges || shape(before) != shape(after)) << c.kind << ": the case changes nothing";
      if (drawing) {
        // Drawn after the frame's UI phase, before another one.
        const UiLayout& drawn = ui.layoutFor(e.platform().screenWidth(), e.platform().screenHeight());
        EXPECT_EQ(shape(drawn), shape(after)) << c.kind;
      } else {
        w.frames(1);
        EXPECT_EQ(shape(ui.layout()), shape(after)) << c.kind;
        EXPECT_EQ(hitIn(ui.layout(), c.probe), hitIn(after, c.probe)) << c.kind;
      }
    }
  }
}

TEST(UiLayoutCache, FramesWithNoChangeAndNoInputWorkOutNoLayout) {
  testing_support::TestWorld w;
  w.loadJson("ui", scene());
  w.frames(2);
  engine::UiSystem& ui = engine::uiSystem(w.engine());
  const uint64_t builds = ui.layoutBuilds();
  // The cube falls all along: transforms outside the UI do not count.
  w.frames(30);
  for (int i = 0; i < 5; ++i) ui.layoutFor(720, 1280);  // drawing reuses it too
  EXPECT_EQ(ui.layoutBuilds(), builds);
  // A press on nothing that changes the UI is hit-tested on the same layout.
  w->input().press(10, 10);
  w->input().release(10, 10);
  w.frames(1);
  EXPECT_EQ(ui.layoutBuilds(), builds);
  // One change, one new layout, however many frames and drawings follow.
  w->find("Cover")->setActive(false);
  w.frames(10);
  ui.layoutFor(720, 1280);
  EXPECT_EQ(ui.layoutBuilds(), builds + 1);
}

TEST(UiLayoutCache, AnInputThatIsNotANumberIsLaidOutOnce) {
  // A NaN never equals itself: compared as a number, it would have the
  // layout worked out again at every frame.
  testing_support::TestWorld w;
  w.loadJson("ui", scene());
  w.frames(2);
  engine::UiSystem& ui = engine::uiSystem(w.engine());
  const uint64_t builds = ui.layoutBuilds();
  w->find("Side")->getComponent<engine::RectTransform>()->sizeDelta.x = std::numeric_limits<float>::quiet_NaN();
  w->find("Box")->transform().setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  w.frames(10);
  EXPECT_EQ(ui.layoutBuilds(), builds + 1);
}

}  // namespace
