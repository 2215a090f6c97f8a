// The road between title, page-select, page and stage scenes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/Prefs.h"
#include "game/progress/SceneFlow.h"
#include "progress_scenes.h"

namespace {

using progress_test::click;
using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

/// One object "Loader" carrying `cls`, with a button for each handler as its children "b0", "b1", ….
json loaderScene(const std::string& cls, const std::vector<std::string>& handlers, json fields = json::object()) {
  // The behaviour exists once, on Loader, and every button points back to it through the target.
  // Button "b0" runs handlers[0], so a handler numbered from 1 is reached at its number minus one.
  Scene s;
  int loader = s.add("Loader");
  s.behaviour(loader, cls, fields);
  for (size_t i = 0; i < handlers.size(); ++i) s.button(s.add("b" + std::to_string(i), loader), {handlers[i]}, loader);
  return s.doc();
}

TEST(StageLoaders, EveryStageButtonLoadsItsOwnStage) {
  TestWorld w;
  progress_test::addRoadStubs(w);
  std::vector<std::string> handlers;
  for (int n = 1; n <= 180; ++n) handlers.push_back("scene_toshot.toshot" + std::to_string(n));
  json scene = loaderScene("scene_toshot", handlers);
  for (int n = 1; n <= 180; ++n) {
    // Each click leaves this scene, so it has to be loaded again for every button. The load also
    // replaces the LEVEL1 stub, which this test does not need as a destination.
    progress_test::load(w, "LEVEL1", scene);
    w.frames(1);
    click(w, "Loader/b" + std::to_string(n - 1));
    // Stops at the first wrong stage, as one shifted handler would otherwise fail for many of the
    // following numbers too.
    ASSERT_EQ(w->activeSceneName(), "shot" + std::to_string(n));
  }
}

TEST(PageLoaders, EveryTileLoadsItsPageAndThePlayButtonLoadsTheSelectScene) {
  TestWorld w;
  progress_test::addRoadStubs(w);
  std::vector<std::string> handlers;
  for (int k = 1; k <= 12; ++k) handlers.push_back("scene_toStage.toLEVEL" + std::to_string(k));
  json tiles = loaderScene("scene_toStage", handlers);
  for (int k = 1; k <= 12; ++k) {
    progress_test::load(w, "LEVEL", tiles);
    w.frames(1);
    click(w, "Loader/b" + std::to_string(k - 1));
    ASSERT_EQ(w->activeSceneName(), "LEVEL" + std::to_string(k));
  }
  // The pages end at 12, so the class must offer no handler for a thirteenth.
  EXPECT_EQ(w->registry().findClass("scene_toStage")->hasMethod("toLEVEL13"), false);

  // "title" is not among the stubs and enters the catalogue here. LEVEL still holds the tiles put
  // by the loop, which is enough because only the active scene's name is checked.
  progress_test::load(w, "title", loaderScene("syoki_to_level", {"syoki_to_level.onClick"}));
  w.frames(1);
  click(w, "Loader/b0");
  EXPECT_EQ(w->activeSceneName(), "LEVEL");
}

TEST(PageLoaders, ComingSoonAndToLevelActivateTheirObjects) {
  TestWorld w;
  Scene s;
  int coming = s.add("Coming", 0, false);
  int panel = s.add("Panel", 0, false);
  int tiles = s.add("Tiles");
  s.behaviour(tiles, "scene_toStage", {{"none", Scene::ref(coming)}});
  s.behaviour(tiles, "scene_tolevel", {{"toLEVEL", Scene::ref(panel)}});
  s.button(s.add("Soon", tiles), {"scene_toStage.toComing"}, tiles);
  s.button(s.add("Open", tiles), {"scene_tolevel.onClick"}, tiles);
  progress_test::load(w, "LEVEL", s.doc());
  w.frames(1);
  click(w, "Tiles/Soon");
  // The second press shows that the handler activates its object rather than toggling it, since a
  // toggle would leave Coming inactive.
  click(w, "Tiles/Soon");
  EXPECT_TRUE(w->findPath("Coming")->activeSelf());
  EXPECT_FALSE(w->findPath("Panel")->activeSelf());
  click(w, "Tiles/Open");
  EXPECT_TRUE(w->findPath("Panel")->activeSelf());
}

/// A page scene's marker of page `k`, started first.
json pageScene(int k) {
  Scene s;
  // The marker's class name is built from the page number, so page 7 gets LEVEL7page.
  s.behaviour(s.add("Marker"), "LEVEL" + std::to_string(k) + "page");
  return s.doc();
}

TEST(PageMarkers, EachPageStoresItsOwnNameWhenItStarts) {
  TestWorld w;
  for (int k = 1; k <= 12; ++k) {
    progress_test::load(w, "LEVEL" + std::to_string(k), pageScene(k));
    // Loading alone runs no start step, so the store still holds the page before, LEVEL2 when k is
    // 3; the frame that follows writes the new name. One world serves all pages, because the value
    // has to outlive each load.
    EXPECT_EQ(w->prefs().getString("LEVELpage", "none"), k == 1 ? "none" : "LEVEL" + std::to_string(k - 1));
    w.frames(1);
    EXPECT_EQ(w->prefs().getString("LEVELpage", ""), "LEVEL" + std::to_string(k));
  }
}

/// A stage scene's Back button, with LEVELpage started on the button's own screen.
json backScene() { return loaderScene("LEVELpage", {"LEVELpage.stage"}); }

// An absent value and an empty string are different cases: with nothing stored Back goes to
// LEVEL1, while a stored "" loads nothing.
struct BackCase {
  std::optional<std::string> stored;
  std::string loads;  ///< the scene after Back; "shot5" when nothing loads
};

class BackButton : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButton, ReturnsToTheStoredPageSceneOnly) {
  TestWorld w;
  progress_test::addRoadStubs(w);
  // A scene named like a stored value must never be loaded from the store.
  progress_test::put(w, "LEVEL13", progress_test::stubScene());
  progress_test::put(w, "level2", progress_test::stubScene());
  // Stored before the scene's first frame, because LEVELpage reads the value in its start step and
  // Back then works from what was read.
  if (GetParam().stored) w->prefs().setString("LEVELpage", *GetParam().stored);
  progress_test::load(w, "shot5", backScene());
  w.frames(1);
  click(w, "Loader/b0");
  EXPECT_EQ(w->activeSceneName(), GetParam().loads);
}

// Only LEVEL1 to LEVEL12 in their exact spelling lead anywhere. shot3 and LEVEL are in the
// catalogue as well, so they stay unloaded because of their names and not for want of a scene.
INSTANTIATE_TEST_SUITE_P(Stored, BackButton,
                         ::testing::Values(BackCase{std::nullopt, "LEVEL1"}, BackCase{"LEVEL1", "LEVEL1"},
                                           BackCase{"LEVEL7", "LEVEL7"}, BackCase{"LEVEL12", "LEVEL12"},
                                           BackCase{"LEVEL13", "shot5"}, BackCase{"level2", "shot5"},
                                           BackCase{"LEVEL02", "shot5"}, BackCase{"shot3", "shot5"},
                                           BackCase{"", "shot5"}, BackCase{"LEVEL", "shot5"}));

TEST(BackButton, DoesNothingBeforeAnyStartStepReadThePage) {
  TestWorld w;
  progress_test::addRoadStubs(w);
  Scene s;
  int screen = s.add("Screen", 0, false);  // LEVELpage on a screen never shown
  s.behaviour(screen, "LEVELpage");
  // Back is an active object of its own so that it can be pressed, while the behaviour it calls
  // sits on an inactive object and has not started.
  s.button(s.add("Back"), {"LEVELpage.stage"}, screen);
  progress_test::load(w, "shot5", s.doc());
  w.frames(1);
  // The page belongs to the class and not to one instance, so a value kept from an earlier start
  // could make the click load a scene. The test only means something if it is empty here.
  ASSERT_FALSE(game::LEVELpage::page.has_value());
  click(w, "Back");
  EXPECT_EQ(w->activeSceneName(), "shot5");
}

TEST(BackButton, ReturnsToThePageEnteredEvenAfterNextMovedOn) {
  // Enter LEVEL7, play a stage, move on with Next to a stage of page 8, then Back.
  TestWorld w;
  progress_test::addRoadStubs(w);
  progress_test::load(w, "LEVEL7", pageScene(7));
  w.frames(1);
  // With 15 stages to a page, shot106 is the first stage of page 8 (7 × 15 + 1). A page worked out
  // from the stage would be LEVEL8, so LEVEL7 shows that Back follows the stored name.
  progress_test::load(w, "shot106", backScene());
  w.frames(1);
  click(w, "Loader/b0");
  EXPECT_EQ(w->activeSceneName(), "LEVEL7");
}

}  // namespace
