// The result screens and the pause menu of a generated stage scene: the
// general recorder on the clear screen, Next, Retry and Back.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "progress_scenes.h"

namespace {

using progress_test::click;
using testing_support::TestWorld;

const std::string kScenes = TOPPLE_SCENES_DIR;

/// A world whose catalogue has the generated shot5, with stubs for the rest of the road.
void loadStage5(TestWorld& w) {
  progress_test::addRoadStubs(w);
  w->catalogue().add("shot5", kScenes + "/shot5.json");
  w->prefs().setString("LEVELpage", "LEVEL3");
  w->loadSceneNow("shot5");
  w.frames(1);
}

/// Shows a screen as the stage controller or the pause button would, and runs its start steps.
void show(TestWorld& w, const std::string& screen) {
  if (screen == "pause") {
    click(w, "Canvas/pausebutton");
  } else {
    w->findPath(screen)->setActive(true);
  }
  w.frames(1);
}

struct ButtonCase {
  std::string screen;
  std::string button;
  std::string loads;
};

class GeneratedStageButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(GeneratedStageButtons, LeaveTheStageAsBound) {
  const ButtonCase& c = GetParam();
  TestWorld w;
  loadStage5(w);
  const int plays = w->prefs().getInt("Playcount", 0);
  ASSERT_EQ(plays, 1);
  show(w, c.screen);
  click(w, c.button);
  EXPECT_EQ(w->activeSceneName(), c.loads);
  w.frames(1);
  // A retry is not a new play; anything else leaves the count as it was too.
  EXPECT_EQ(w->prefs().getInt("Playcount", 0), plays);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GeneratedStageButtons,
    ::testing::Values(ButtonCase{"gameclear", "gameclear/Panel1/CLEAR/Next", "shot6"},
                      ButtonCase{"gameclear", "gameclear/Panel1/CLEAR/Back", "LEVEL3"},
                      ButtonCase{"gameover", "gameover/Panel1/GAMEOVER/Retry", "shot5"},
                      ButtonCase{"gameover", "gameover/Panel1/GAMEOVER/Back", "LEVEL3"},
                      ButtonCase{"pause", "PauseCanvasObj/PauseCanvas/Panel/Retry", "shot5"},
                      ButtonCase{"pause", "PauseCanvasObj/PauseCanvas/Panel/Back", "LEVEL3"}));

TEST(GeneratedStageButtons, ClearScreenRecordsTheStageFromItsName) {
  TestWorld w;
  loadStage5(w);
  EXPECT_FALSE(w->prefs().hasKey("clearokay5"));
  show(w, "gameclear");
  EXPECT_EQ(w->prefs().getInt("clearokay5", 0), 1);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 2);
}

}  // namespace
