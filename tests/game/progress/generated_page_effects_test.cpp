// The generated page screens and title as the game ships them: every slot's
// fade-ins on their objects, the page-select tiles on two pages of a page
// scroll, the title's effects, and no button over another on any page at the
// reference size or at the tall phone sizes.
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
#include "game/progress/MenuEffects.h"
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

TEST(GeneratedPageEffects, TheTitleCarriesItsGlowLogoHowToPlayAndCash) {
  TestWorld w;
  loadGenerated(w, "title");
  engine::GameObject* canvas = w->findPath("Canvas");
  ASSERT_NE(canvas, nullptr);

  // The glow ring is drawn behind Play (an earlier sibling) and is not Play's own image.
  engine::GameObject* glow = w->findPath("Canvas/glow");
  engine::GameObject* play = w->findPath("Canvas/Play");
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(play, nullptr);
  const auto& siblings = canvas->children();
  EXPECT_LT(std::find(siblings.begin(), siblings.end(), glow), std::find(siblings.begin(), siblings.end(), play));
  auto* pulse = glow->getComponent<game::play>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->image.get(), glow->getComponent<engine::Image>());
  EXPECT_EQ(play->getComponent<game::play>(), nullptr);

  // The logo: a top-level template, copied under the canvas at start, its emblem fading in.
  auto* copier = canvas->getComponent<game::canvasfirst>();
  ASSERT_NE(copier, nullptr);
  ASSERT_NE(copier->panel1.get(), nullptr);
  EXPECT_TRUE(copier->panel1->isTemplate());
  EXPECT_EQ(copier->panel1->parent(), nullptr);
  EXPECT_EQ(copier->canvas.get(), canvas);
  w.frames(1);
  engine::GameObject* logo = w->findPath("Canvas/" + copier->panel1->name());
  ASSERT_NE(logo, nullptr);
  int fading = 0;
  for (engine::GameObject* o : logo->children())
    if (o->getComponent<game::hyousitouka>() && o->getComponent<engine::Image>()) ++fading;
  EXPECT_EQ(fading, 1);

  // How to play: two panels, each arrow leading to the other.
  engine::GameObject* set = w->findPath("Canvas/howto");
  ASSERT_NE(set, nullptr);
  auto* arrows = set->getComponent<game::yazirushi>();
  ASSERT_NE(arrows, nullptr);
  ASSERT_NE(arrows->panel1.get(), nullptr);
  ASSERT_NE(arrows->panel2.get(), nullptr);
  EXPECT_EQ(arrows->panel3.get(), nullptr);
  EXPECT_TRUE(arrows->panel1->activeSelf());
  EXPECT_FALSE(arrows->panel2->activeSelf());
  progress_test::click(w, "Canvas/howto/panel1/right");
  EXPECT_FALSE(arrows->panel1->activeSelf());
  EXPECT_TRUE(arrows->panel2->activeSelf());
  progress_test::click(w, "Canvas/howto/panel2/left");
  EXPECT_TRUE(arrows->panel1->activeSelf());
  EXPECT_FALSE(arrows->panel2->activeSelf());

  int cash = 0;
  for (engine::GameObject* o : w->hierarchy())
    if (o->getComponent<game::cash>()) ++cash;
  EXPECT_EQ(cash, 1);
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

bool within(const engine::GameObject* o, const engine::GameObject* ancestor) {
  for (const engine::GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

bool intersect(const engine::UiRect& a, const engine::UiRect& b) {
  engine::UiRect r = a.intersect(b);
  return r.width() > 0 && r.height() > 0;
}

/// Buttons whose on-screen rectangles (as far as they are shown) overlap, neither inside the other.
std::vector<std::string> overlappingButtons(TestWorld& w, ScreenSize size) {
  engine::UiLayout layout;
  layout.build(w.engine(), size.w, size.h);
  std::vector<std::pair<engine::GameObject*, engine::UiRect>> buttons;
  for (const engine::UiNode& n : layout.nodes())
    if (n.object->getComponent<engine::Button>()) buttons.push_back({n.object, n.rect.intersect(n.clip)});
  std::vector<std::string> out;
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      auto [a, ra] = buttons[i];
      auto [b, rb] = buttons[j];
      if (within(a, b) || within(b, a)) continue;
      if (intersect(ra, rb)) out.push_back(a->path() + " and " + b->path());
    }
  return out;
}

/// Buttons under something drawn later that takes the pointer (a card, a
/// panel, another control) and is neither part of the button nor holds it.
std::vector<std::string> coveredButtons(TestWorld& w, ScreenSize size) {
  engine::UiLayout layout;
  layout.build(w.engine(), size.w, size.h);
  const auto& nodes = layout.nodes();
  std::vector<std::string> out;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].object->getComponent<engine::Button>()) continue;
    const engine::UiRect button = nodes[i].rect.intersect(nodes[i].clip);
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      const engine::GameObject* top = nodes[j].object;
      if (!engine::isRaycastTarget(*top) || within(top, nodes[i].object) || within(nodes[i].object, top)) continue;
      if (intersect(button, nodes[j].rect.intersect(nodes[j].clip)))
        out.push_back(nodes[i].object->path() + " under " + top->path());
    }
  }
  return out;
}

// The reference size and the tall phone sizes, upright and turned.
const std::vector<ScreenSize> kSizes = {{720, 1280}, {828, 1792},  {1792, 828},  {1125, 2436},
                                        {2436, 1125}, {1242, 2688}, {2688, 1242}};

TEST(GeneratedPageEffects, NoButtonOverlapsAnotherOnAnySelectOrPageScreen) {
  const std::vector<ScreenSize>& sizes = kSizes;
  std::vector<std::string> scenes = {"LEVEL"};
  for (int k = 1; k <= 12; ++k) scenes.push_back("LEVEL" + std::to_string(k));
  for (const std::string& name : scenes) {
    TestWorld w;
    loadGenerated(w, name);
    for (ScreenSize s : sizes) {
      for (const std::string& pair : overlappingButtons(w, s))
        ADD_FAILURE() << name << " at " << s.w << " x " << s.h << ": " << pair;
      for (const std::string& cover : coveredButtons(w, s))
        ADD_FAILURE() << name << " at " << s.w << " x " << s.h << ": " << cover;
    }
  }
}

TEST(GeneratedPageEffects, TheTitlesControlsKeepClearOfEachOtherOnAPhoneAndAnIpad) {
  // An iPad draws Play and its glow ring 1.5 times their size; add its own screen shape.
  std::vector<ScreenSize> sizes = kSizes;
  sizes.push_back({1620, 2160});
  for (const char* model : {"Desktop", "iPad8,1"}) {
    testing_support::TestWorldOptions o;
    o.platform.deviceModel = model;
    TestWorld w(std::move(o));
    loadGenerated(w, "title");
    ASSERT_NE(w->findPath("Canvas/howto"), nullptr) << "the how to play card is shown";
    for (ScreenSize s : sizes) {
      for (const std::string& pair : overlappingButtons(w, s))
        ADD_FAILURE() << model << " at " << s.w << " x " << s.h << ": " << pair;
      for (const std::string& cover : coveredButtons(w, s))
        ADD_FAILURE() << model << " at " << s.w << " x " << s.h << ": " << cover;
      // The ring shows all round Play.
      engine::UiNode glow, play;
      ASSERT_TRUE(engine::layoutOf(*w->findPath("Canvas/glow"), s.w, s.h, glow));
      ASSERT_TRUE(engine::layoutOf(*w->findPath("Canvas/Play"), s.w, s.h, play));
      EXPECT_LT(glow.rect.x0, play.rect.x0) << model << " at " << s.w << " x " << s.h;
      EXPECT_LT(glow.rect.y0, play.rect.y0) << model << " at " << s.w << " x " << s.h;
      EXPECT_GT(glow.rect.x1, play.rect.x1) << model << " at " << s.w << " x " << s.h;
      EXPECT_GT(glow.rect.y1, play.rect.y1) << model << " at " << s.w << " x " << s.h;
    }
  }
}

}  // namespace
