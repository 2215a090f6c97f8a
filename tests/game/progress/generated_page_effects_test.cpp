// The generated page screens as the game ships them: every slot's fade-ins
// on their objects, the page-select tiles on two pages of a page scroll, and
// no button over another on any page at the reference size or at the tall
// phone sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/progress/PageScrollRect.h"
#include "game/progress/SlotFadeIns.h"
#include "progress_scenes.h"

namespace {

using game::FadeKindId;
using testing_support::TestWorld;

const std::string kScenes = TOPPLE_SCENES_DIR;

/// The generated scene `name`, loaded (with stubs for every scene it may
/// load) and one frame run, with every page open and stage 1 cleared.
void loadGenerated(TestWorld& w, const std::string& name) {
  progress_test::addRoadStubs(w);
  w->prefs().setInt("clearpoint", 999);
  w->prefs().setInt("clearokay1", 1);
  w->catalogue().add(name, kScenes + "/" + name + ".json");
  w->loadSceneNow(name);
  w.frames(1);
}

/// Where each kind's fade-in sits in slot s.
std::string fadeInPath(FadeKindId kind, int s) {
  const std::string slot = "Canvas/Panel/Slots/Slot" + std::to_string(s);
  switch (kind) {
    case FadeKindId::ClearedOverlay: return slot + "/Cleared";
    case FadeKindId::PlayableOverlay: return slot + "/Stage/frame";
    case FadeKindId::LockedOverlay: return slot + "/Locked/lock";
    case FadeKindId::WhiteLabel: return slot + "/Stage/Text";
    case FadeKindId::GreyLabel: return slot + "/Locked/Text";
  }
  return {};
}

TEST(GeneratedPageEffects, EveryPageHoldsEachFadeInOnceOnItsSlotsGraphics) {
  for (int page = 1; page <= 12; ++page) {
    TestWorld w;
    const std::string name = "LEVEL" + std::to_string(page);
    loadGenerated(w, name);
    std::map<std::string, std::vector<std::string>> where;  // class → paths
    for (engine::GameObject* o : w->hierarchy())
      for (auto* f : o->getComponents<game::SlotFadeIn>()) where[f->typeName()].push_back(o->path());
    for (const auto& m : game::slotFadeInMembers()) {
      ASSERT_EQ(where[m.className], std::vector<std::string>{fadeInPath(m.kind, m.slot)}) << name << ": " << m.className;
      engine::GameObject* o = w->findPath(fadeInPath(m.kind, m.slot));
      const bool label = game::fadeKind(m.kind).text;
      EXPECT_EQ(o->getComponent<engine::Text>() != nullptr, label) << name << ": " << m.className;
      EXPECT_EQ(o->getComponent<engine::Image>() != nullptr, !label) << name << ": " << m.className;
    }
    EXPECT_EQ(where.size(), 75u) << name;
    // The plates, which the page theme colours, fade nothing.
    for (int s = 1; s <= 15; ++s)
      for (const char* plate : {"/Locked", "/Stage"})
        EXPECT_EQ(w->findPath("Canvas/Panel/Slots/Slot" + std::to_string(s) + plate)->getComponent<game::SlotFadeIn>(), nullptr);
  }
}

TEST(GeneratedPageEffects, TheSelectScreenHasTwoPagesOfSixTilesInAPageScroll) {
  TestWorld w;
  loadGenerated(w, "LEVEL");
  engine::GameObject* view = w->findPath("Canvas/Panel/Pages");
  ASSERT_NE(view, nullptr);
  auto* scroll = view->getComponent<game::PageScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(scroll->movementType, engine::ScrollRect::Elastic);
  EXPECT_TRUE(scroll->inertia);
  ASSERT_NE(scroll->content.get(), nullptr);
  engine::GameObject& content = scroll->content->gameObject();
  auto* grid = content.getComponent<engine::GridLayout>();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(scroll->pageWidth(), grid->cellSize.x + grid->spacing.x);
  ASSERT_EQ(content.children().size(), 2u);
  int page = 0;
  for (engine::GameObject* cell : content.children()) {
    EXPECT_TRUE(cell->activeSelf());
    ASSERT_EQ(cell->children().size(), 6u) << cell->path();
    for (engine::GameObject* tile : cell->children()) {
      EXPECT_EQ(tile->name(), "Page" + std::to_string(++page));
      ASSERT_NE(tile->getComponent<engine::Button>(), nullptr) << tile->path();
      EXPECT_EQ(tile->getComponent<engine::Button>()->onClick.at(0).method, "toLEVEL" + std::to_string(page));
    }
  }
}

TEST(GeneratedPageEffects, TheScenegenReportListsNoneOfTheseClassesAsPending) {
  std::ifstream in(kScenes + "/scenegen-report.json");
  ASSERT_TRUE(in) << "no scenegen report";
  const nlohmann::json report = nlohmann::json::parse(in);
  std::vector<std::string> classes = {"PageScrollRect", "yazirushi", "canvasfirst", "play", "hyousitouka", "cash"};
  for (const auto& m : game::slotFadeInMembers()) classes.push_back(m.className);
  for (const std::string& c : classes) EXPECT_FALSE(report["pending"].contains("class " + c)) << c;
  EXPECT_TRUE(report["mismatches"].empty()) << report["mismatches"].dump();
}

// ---- no control over another

struct ScreenSize {
  int w, h;
};

/// Buttons whose on-screen rectangles (as far as they are shown) overlap, neither inside the other.
std::vector<std::string> overlappingButtons(TestWorld& w, ScreenSize size) {
  engine::UiLayout layout;
  layout.build(w.engine(), size.w, size.h);
  std::vector<std::pair<engine::GameObject*, engine::UiRect>> buttons;
  for (const engine::UiNode& n : layout.nodes())
    if (n.object->getComponent<engine::Button>()) buttons.push_back({n.object, n.rect.intersect(n.clip)});
  auto within = [](const engine::GameObject* o, const engine::GameObject* ancestor) {
    for (const engine::GameObject* p = o; p; p = p->parent())
      if (p == ancestor) return true;
    return false;
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      auto [a, ra] = buttons[i];
      auto [b, rb] = buttons[j];
      if (within(a, b) || within(b, a)) continue;
      engine::UiRect r = ra.intersect(rb);
      if (r.width() > 0 && r.height() > 0) out.push_back(a->path() + " and " + b->path());
    }
  return out;
}

TEST(GeneratedPageEffects, NoButtonOverlapsAnotherOnAnySelectOrPageScreen) {
  // The reference size and the tall phone sizes, upright and turned.
  const std::vector<ScreenSize> sizes = {{720, 1280}, {828, 1792},  {1792, 828},  {1125, 2436},
                                         {2436, 1125}, {1242, 2688}, {2688, 1242}};
  std::vector<std::string> scenes = {"LEVEL"};
  for (int k = 1; k <= 12; ++k) scenes.push_back("LEVEL" + std::to_string(k));
  for (const std::string& name : scenes) {
    TestWorld w;
    loadGenerated(w, name);
    for (ScreenSize s : sizes)
      for (const std::string& pair : overlappingButtons(w, s))
        ADD_FAILURE() << name << " at " << s.w << " x " << s.h << ": " << pair;
  }
}

}  // namespace
