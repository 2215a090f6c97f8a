// The review requests as a player meets them in the generated scenes: the
// one-time prompt on the clear screen of stage 30, and the dialog of the
// persistent "AndroidReview" that every clear of stage 15 opens, both in the
// player's language and both giving the clear screen back.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "topple/BuildSettings.h"

namespace scenes_test {
namespace {

using engine::GameObject;

// The title is loaded before any stage because the persistent AndroidReview holder comes from it
// and must already exist when stage 15 is cleared. Both store addresses are put on the platform's
// allowed list.
std::unique_ptr<testing_support::TestWorld> androidWorld(const std::string& language) {
  testing_support::TestWorldOptions o;
  o.platform.platform = engine::RuntimePlatform::Android;
  o.platform.language = language;
  o.platform.allowedUrls = {topple::settings::androidStoreLink, topple::settings::androidStorePage};
  auto world = std::make_unique<testing_support::TestWorld>(std::move(o));
  world->engine().catalogue() = engine::SceneCatalogue::load(TOPPLE_SCENES_DIR);
  world->engine().loadSceneNow("title");
  world->frames(2);
  return world;
}

/// Loads `stage` and clears it as its controller does, 0.7 s after the last cube fell.
void clearStage(testing_support::TestWorld& w, const std::string& stage) {
  // The controller's class comes from the stage table, so an empty table or an unlisted stage
  // leaves the pointer null and fails the first assertion. A failed ASSERT returns from this
  // helper only; the calling test carries on.
  engine::Engine& e = w.engine();
  e.loadSceneNow(stage);
  w.frames(2);
  engine::Behaviour* controller = nullptr;
  for (const StageEntry& row : stageEntries())
    if (row.scene == stage) controller = e.findBehaviour(row.controller);
  ASSERT_NE(controller, nullptr) << stage;
  // Calling the method by name clears the stage without any cube having to fall.
  ASSERT_TRUE(e.callMethod(*controller, "Delaygameclear"));
  w.frames(2);
}

// The path must name an existing object that has a Text, since neither lookup is checked before it
// is dereferenced.
std::string text(engine::Engine& e, const std::string& path) {
  return e.findPath(path)->getComponent<engine::Text>()->text;
}

void click(testing_support::TestWorld& w, const std::string& path) {
  w->input().click(path);
  // The frame lets the click take effect before the caller checks the result.
  w.frames(1);
}

// One world serves both clears, so the preferences written by the first are still there for the
// second, which is what makes the prompt's single showing testable.
TEST(ReviewFlow, StageThirtyAsksOnceInGermanAfterRecordingTheClear) {
  auto world = androidWorld("German");
  engine::Engine& e = world->engine();
  clearStage(*world, "shot30");
  EXPECT_EQ(e.prefs().getInt("clearokay30", 0), 1) << "recorded before the screen was swapped";
  EXPECT_EQ(e.prefs().getInt("clearpoint", 0), 2);
  EXPECT_FALSE(e.findPath("gameclear")->activeSelf());
  ASSERT_TRUE(e.findPath("reviewcanvas")->activeSelf());
  EXPECT_EQ(text(e, "reviewcanvas/Panel/message"), "Ich bin glücklich und uns zu bewerten");
  EXPECT_EQ(text(e, "reviewcanvas/Panel/tostore/Text"), "bewerten");
  EXPECT_EQ(text(e, "reviewcanvas/Panel/notreview/Text"), "nicht");
  // Already 1 while the prompt is open, before either button has been clicked.
  EXPECT_EQ(e.prefs().getInt("reviewpoint", 0), 1);

  click(*world, "reviewcanvas/Panel/notreview");
  EXPECT_TRUE(e.findPath("gameclear")->activeSelf()) << "the clear screen is back";
  EXPECT_FALSE(e.findPath("reviewcanvas")->activeSelf());
  // Declining must not ask the platform for any address.
  EXPECT_TRUE(e.platform().urlRequests().empty());
  click(*world, "gameclear/Panel1/CLEAR/Next");
  EXPECT_EQ(e.activeSceneName(), "shot31") << "the clear screen works as before";

  // The next clear of the stage shows the clear screen and nothing else.
  clearStage(*world, "shot30");
  EXPECT_TRUE(e.findPath("gameclear")->activeSelf());
  EXPECT_FALSE(e.findPath("reviewcanvas")->activeSelf());
  // Still 2, as after the first clear: clearing the same stage again adds no points.
  EXPECT_EQ(e.prefs().getInt("clearpoint", 0), 2);
}

TEST(ReviewFlow, RatingFromThePromptOpensTheStorePageAndGivesTheClearScreenBack) {
  auto world = androidWorld("French");
  engine::Engine& e = world->engine();
  clearStage(*world, "shot30");
  EXPECT_EQ(text(e, "reviewcanvas/Panel/tostore/Text"), "évaluer");
  click(*world, "reviewcanvas/Panel/tostore");
  EXPECT_TRUE(e.findPath("gameclear")->activeSelf());
  // The count is asserted first because the next line indexes the list.
  ASSERT_EQ(e.platform().urlRequests().size(), 1u);
  // This prompt requests androidStorePage, whereas the persistent dialog of stage 15 requests
  // androidStoreLink.
  EXPECT_EQ(e.platform().urlRequests()[0].url, topple::settings::androidStorePage);
}

TEST(ReviewFlow, EveryClearOfStageFifteenOpensThePersistentDialogInTheLanguage) {
  auto world = androidWorld("German");
  engine::Engine& e = world->engine();
  // The first visit accepts and the second declines. The dialog has to open on both, so neither
  // answer may stop it from coming back, unlike the prompt of stage 30.
  for (int visit = 0; visit < 2; ++visit) {
    clearStage(*world, "shot15");
    GameObject* dialog = e.findPath("AndroidReview/ReviewCanvas");
    ASSERT_NE(dialog, nullptr) << "the holder outlives the title";
    ASSERT_TRUE(dialog->activeSelf()) << "visit " << visit;
    EXPECT_EQ(text(e, "AndroidReview/ReviewCanvas/Panel/message"), "Ich bin glücklich und uns zu bewerten");
    EXPECT_EQ(text(e, "AndroidReview/ReviewCanvas/Panel/Review/Text"), "bewerten");
    click(*world, visit == 0 ? "AndroidReview/ReviewCanvas/Panel/Review" : "AndroidReview/ReviewCanvas/Panel/ReviewNo");
    EXPECT_FALSE(dialog->activeSelf());
  }
  // One request after two visits means that accepting made exactly one and declining added none.
  ASSERT_EQ(e.platform().urlRequests().size(), 1u);
  EXPECT_EQ(e.platform().urlRequests()[0].url, topple::settings::androidStoreLink);
  EXPECT_TRUE(e.platform().urlRequests()[0].opened);
}

}  // namespace
}  // namespace scenes_test
