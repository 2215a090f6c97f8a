// Next, Retry and its play-count companion on the result screens.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/progress/ResultButtons.h"
#include "progress_scenes.h"

namespace {

using progress_test::click;
using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

/// A stage scene with a stage controller (which counts the play when it
/// starts), a clear screen with Next and a game-over screen with Retry.
json stageScene() {
  // Ids are handed out in order of creation, so each parent is added before its child. The parents
  // also form the paths that the tests click, gameclear/Next and gameover/Retry.
  Scene s;
  s.behaviour(s.add("fallzone"), "stacktopplefall1_2");
  int clear = s.add("gameclear");
  int next = s.add("Next", clear);
  s.behaviour(next, "ScenetoshotNext").button(next, {"ScenetoshotNext.toNext"});
  int over = s.add("gameover");
  int retry = s.add("Retry", over);
  s.behaviour(retry, "ScenetoshotRetry").behaviour(retry, "retryplaycount");
  // One press runs both handlers. No target is given, so each is looked up on the Retry object
  // itself and both behaviours have to sit there.
  s.button(retry, {"ScenetoshotRetry.toRetry", "retryplaycount.retlycount"});
  return s.doc();
}

struct NextCase {
  std::string from;
  std::string loads;  ///< the scene after Next; `from` when nothing loads
};

class NextButton : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextButton, LoadsTheFollowingStageOnly) {
  TestWorld w;
  progress_test::addRoadStubs(w);
  // The road stubs run from shot1 to shot180. With a scene on either side of them, a step out of
  // range would find something to load and show up in the active scene name.
  progress_test::put(w, "shot0", progress_test::stubScene());
  progress_test::put(w, "shot181", progress_test::stubScene());
  w->prefs().setInt("clearpoint", 1);  // the page lock does not hold Next back
  // Coming after the stubs, this replaces the stub of the same name; names without a stub, such as
  // Shot5, are added here.
  progress_test::load(w, GetParam().from, stageScene());
  w.frames(1);
  click(w, "gameclear/Next");
  EXPECT_EQ(w->activeSceneName(), GetParam().loads);
}

// shot15 to shot16 crosses from one page of 15 stages to the next, and shot180 is the last stage,
// so Next stays there. The other unchanged names lie outside shot1 to shot180 or are spelled
// differently.
INSTANTIATE_TEST_SUITE_P(Stages, NextButton,
                         ::testing::Values(NextCase{"shot1", "shot2"}, NextCase{"shot12", "shot13"},
                                           NextCase{"shot15", "shot16"}, NextCase{"shot179", "shot180"},
                                           NextCase{"shot180", "shot180"}, NextCase{"shot0", "shot0"},
                                           NextCase{"shot181", "shot181"}, NextCase{"Shot5", "Shot5"},
                                           NextCase{"shot05", "shot05"}, NextCase{"LEVEL3", "LEVEL3"}));

TEST(RetryButton, ReloadsTheStageWithThePlayCountOfThePlayItReplaces) {
  TestWorld w;
  progress_test::put(w, "shot93", stageScene());
  // Has to be stored before the load, because the controller adds its one when it starts, in the
  // first frame.
  w->prefs().setInt("Playcount", 6);
  w->loadSceneNow("shot93");
  w.frames(1);
  ASSERT_EQ(w->prefs().getInt("Playcount", 0), 7);  // the controller counted this play
  for (int retry = 0; retry < 3; ++retry) {
    // The reload comes at the end of the click's frame, after the press took 7 down to 6. The new
    // controller has not started by then, so 6 can still be seen. Three rounds show that the count
    // does not drift.
    click(w, "gameover/Retry");
    EXPECT_EQ(w->activeSceneName(), "shot93");
    EXPECT_EQ(w->prefs().getInt("Playcount", 0), 6);  // the press took one off …
    w.frames(1);
    EXPECT_EQ(w->prefs().getInt("Playcount", 0), 7);  // … and the reloaded stage counts it again
  }
}

TEST(RetryButton, NamesOutsideTheStagesReloadNothing) {
  for (const char* name : {"shot0", "shot181", "Shot5", "LEVEL3"}) {
    TestWorld w;
    progress_test::addRoadStubs(w);
    progress_test::load(w, name, stageScene());
    w.frames(1);
    // Set after the start frame, when the controller has already counted, so the press alone takes
    // 3 to 2.
    w->prefs().setInt("Playcount", 3);
    w->findPath("gameclear")->setActive(false);  // a reload would bring it back
    click(w, "gameover/Retry");
    EXPECT_EQ(w->activeSceneName(), name);
    EXPECT_FALSE(w->findPath("gameclear")->activeSelf()) << name;
    EXPECT_EQ(w->prefs().getInt("Playcount", 0), 2);  // the companion still counts down
  }
}

TEST(RetryCompanion, TakesThePlayCountBelowZero) {
  TestWorld w;
  Scene s;
  int b = s.add("Retry");
  s.behaviour(b, "retryplaycount").button(b, {"retryplaycount.retlycount"});
  progress_test::load(w, "shot4", s.doc());
  w.frames(1);
  click(w, "Retry");
  // Nothing stored a count before and this scene has no controller, so the first press goes from 0
  // to -1. The fallback of 99 would give away a press that stored nothing.
  EXPECT_EQ(w->prefs().getInt("Playcount", 99), -1);
  click(w, "Retry");
  EXPECT_EQ(w->prefs().getInt("Playcount", 99), -2);
  EXPECT_EQ(w->findPath("Retry")->getComponent<game::retryplaycount>()->lastStored(), -2);
}

TEST(NextRetryPanels, EachHandlerActivatesItsObject) {
  TestWorld w;
  Scene s;
  int next = s.add("NextPanel", 0, false);
  int retry = s.add("RetryPanel", 0, false);
  int holder = s.add("Holder");
  s.behaviour(holder, "toNEXT_RETRY", {{"NEXT", Scene::ref(next)}, {"RETRY", Scene::ref(retry)}});
  // The buttons are children of Holder but carry no behaviour themselves, so the target has to
  // send their handlers there.
  s.button(s.add("ShowNext", holder), {"toNEXT_RETRY.next"}, holder);
  s.button(s.add("ShowRetry", holder), {"toNEXT_RETRY.retry"}, holder);
  progress_test::load(w, "shot2", s.doc());
  w.frames(1);
  click(w, "Holder/ShowNext");
  EXPECT_TRUE(w->findPath("NextPanel")->activeSelf());
  EXPECT_FALSE(w->findPath("RetryPanel")->activeSelf());
  click(w, "Holder/ShowRetry");
  EXPECT_TRUE(w->findPath("RetryPanel")->activeSelf());
}

}  // namespace
