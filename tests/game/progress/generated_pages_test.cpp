// The generated page-select and page scenes: tiles, the page unlock, the
// cleared marks and the stage buttons, as the game ships them.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "progress_scenes.h"

namespace {

using progress_test::click;
using testing_support::TestWorld;

const std::string kScenes = TOPPLE_SCENES_DIR;

/// The generated scene `name`, with stubs for every scene it may load.
void loadGenerated(TestWorld& w, const std::string& name) {
  progress_test::addRoadStubs(w);
  w->catalogue().add(name, kScenes + "/" + name + ".json");
  w->loadSceneNow(name);
  w.frames(1);
}

std::string slot(int s) { return "Canvas/Panel/Slots/Slot" + std::to_string(s); }
/// Page tile k on its page of the page scroll: six tiles a page.
std::string tile(int k) {
  return "Canvas/Panel/Pages/Content/Cell" + std::to_string(k <= 6 ? 1 : 2) + "/Page" + std::to_string(k);
}

struct PageCase {
  int page;
  int clearpoint;
  std::string savedPage;  ///< "LEVELpage" before the page scene loads
  bool open;              ///< the stage objects are shown
};

class GeneratedPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(GeneratedPage, MarkerThenUnlockThenMarksThenStageButtons) {
  const PageCase& c = GetParam();
  TestWorld w;
  const int first = 15 * (c.page - 1) + 1;
  w->prefs().setInt("clearpoint", c.clearpoint);
  w->prefs().setString("LEVELpage", c.savedPage);
  // Stage flags for slots 1, 2 and 15: 1, 2 and 1.
  w->prefs().setInt("clearokay" + std::to_string(first), 1);
  w->prefs().setInt("clearokay" + std::to_string(first + 1), 2);
  w->prefs().setInt("clearokay" + std::to_string(first + 14), 1);
  const std::string name = "LEVEL" + std::to_string(c.page);
  loadGenerated(w, name);

  // The page's own marker ran before the unlock read the saved page.
  EXPECT_EQ(w->prefs().getString("LEVELpage", ""), name);
  for (int s = 1; s <= 15; ++s) {
    EXPECT_EQ(w->findPath(slot(s) + "/Stage")->activeSelf(), c.open) << "slot " << s;
    EXPECT_EQ(w->findPath(slot(s) + "/Cleared")->activeSelf(), s == 1 || s == 15) << "slot " << s;
  }
  if (!c.open) return;
  click(w, slot(4) + "/Stage");
  EXPECT_EQ(w->activeSceneName(), "shot" + std::to_string(first + 3));
}

INSTANTIATE_TEST_SUITE_P(Pages, GeneratedPage,
                         ::testing::Values(PageCase{1, 1, "LEVEL1", true}, PageCase{2, 14, "LEVEL5", false},
                                           PageCase{2, 15, "LEVEL5", true}, PageCase{7, 89, "LEVEL1", false},
                                           PageCase{7, 90, "LEVEL1", true}, PageCase{12, 164, "LEVEL12", false},
                                           PageCase{12, 165, "LEVEL3", true}));

TEST(GeneratedPageSelect, EveryTileOpensItsPage) {
  for (int k = 1; k <= 12; ++k) {
    TestWorld w;
    loadGenerated(w, "LEVEL");
    click(w, tile(k));
    EXPECT_EQ(w->activeSceneName(), "LEVEL" + std::to_string(k));
  }
}

TEST(GeneratedPageSelect, PageBackReturnsToTheSelectScene) {
  TestWorld w;
  loadGenerated(w, "LEVEL4");
  click(w, "Canvas/Panel/Back");
  EXPECT_EQ(w->activeSceneName(), "LEVEL");
}

}  // namespace
