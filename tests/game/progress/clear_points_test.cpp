// Clear points, page unlock and the one-time skin-point grant.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/Prefs.h"
#include "game/progress/ClearPoints.h"
#include "progress_scenes.h"

namespace {

using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

/// A page scene's unlock: LEVEL with btn1 … btn510 naming inactive objects "stage1" … "stage510".
/// `unset` leaves that one reference empty.
json unlockScene(int unset = 0) {
  // The stage objects start inactive, so one that is active after a frame was opened by the LEVEL
  // behaviour.
  Scene s;
  int level = s.add("Level");
  json fields = json::object();
  for (int i = 1; i <= game::LEVEL::kStageObjects; ++i) {
    int id = s.add("stage" + std::to_string(i), 0, false);
    // The object is added even when its reference is left out, so activeStages() can still look it
    // up. The default 0 matches no index, since the loop starts at 1, and so leaves no reference
    // empty.
    if (i != unset) fields["btn" + std::to_string(i)] = Scene::ref(id);
  }
  s.behaviour(level, "LEVEL", fields);
  return s.doc();
}

/// Stage objects 1 … 510 that are active.
std::vector<int> activeStages(TestWorld& w) {
  std::vector<int> out;
  // Needs the scene from unlockScene(): each path is dereferenced without a check, so all 510
  // objects must exist. The path lookup finds inactive objects too.
  for (int i = 1; i <= game::LEVEL::kStageObjects; ++i)
    if (w->findPath("stage" + std::to_string(i))->activeSelf()) out.push_back(i);
  return out;
}

// Includes both ends, so range(16, 19) has four entries; it is empty when from is greater than to.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// An empty optional leaves the key out of the prefs, which is a different case from a stored empty
// string or a stored number.
struct UnlockCase {
  std::optional<std::string> savedPage;
  std::optional<int> clearpoint;
  int opened;  ///< the page whose fifteen stage objects open; 0 for none
};

class PageUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(PageUnlock, OpensTheSavedPageAtFifteenPointsPerPage) {
  const UnlockCase& c = GetParam();
  TestWorld w;
  // Both prefs are written before the scene is loaded, because the behaviour reads them in its
  // start step during the frame below.
  if (c.savedPage) w->prefs().setString("LEVELpage", *c.savedPage);
  if (c.clearpoint) w->prefs().setInt("clearpoint", *c.clearpoint);
  progress_test::load(w, "LEVEL2", unlockScene());
  w.frames(1);
  // Page n covers the stages 15n - 14 to 15n, so page 2 opens 16 to 30. Where no page is expected,
  // not one of the 510 may be active.
  EXPECT_EQ(activeStages(w), c.opened ? range(15 * c.opened - 14, 15 * c.opened) : std::vector<int>{});
  EXPECT_EQ(game::LEVEL::clearpoint, c.clearpoint.value_or(1));
  auto* level = w->findPath("Level")->getComponent<game::LEVEL>();
  // The component keeps its own copies of the points and the page name beside the class-level
  // value; missing keys give 1 and "LEVEL1".
  EXPECT_EQ(level->point, c.clearpoint.value_or(1));
  EXPECT_EQ(level->page, c.savedPage.value_or("LEVEL1"));
}

// Page n needs 15 * (n - 1) points, so page 12 stays shut at 164 and opens at 165. The rows with
// 1000 points have plenty, so their result rests on the name alone: the first page, a page past
// 34, lower case, a leading zero and an empty name open nothing.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, PageUnlock,
    ::testing::Values(UnlockCase{std::nullopt, std::nullopt, 0}, UnlockCase{"LEVEL2", 14, 0},
                      UnlockCase{"LEVEL2", 15, 2}, UnlockCase{"LEVEL3", 29, 0}, UnlockCase{"LEVEL3", 30, 3},
                      UnlockCase{"LEVEL7", 90, 7}, UnlockCase{"LEVEL12", 164, 0}, UnlockCase{"LEVEL12", 165, 12},
                      UnlockCase{"LEVEL34", 494, 0}, UnlockCase{"LEVEL34", 495, 34},
                      UnlockCase{"LEVEL1", 1000, 0}, UnlockCase{"LEVEL35", 1000, 0},
                      UnlockCase{"level2", 1000, 0}, UnlockCase{"LEVEL02", 1000, 0}, UnlockCase{"", 1000, 0},
                      UnlockCase{std::nullopt, 1000, 0}));

TEST(PageUnlock, MissingStageObjectEndsTheStepThere) {
  TestWorld w;
  w->prefs().setString("LEVELpage", "LEVEL2");
  w->prefs().setInt("clearpoint", 15);
  progress_test::load(w, "LEVEL2", unlockScene(20));
  w.frames(1);
  // Stage 20 has an empty reference. The stages before it stay open, and 21 to 30 are not reached
  // although the points suffice for the page.
  EXPECT_EQ(activeStages(w), range(16, 19));
}

TEST(AddClearPoint, KeepsStoredProgressWhenNoPageLoadedTheCopy) {
  // A run that goes straight to a stage: the copy was never loaded, and the
  // first clear must build on the stored 40, not on the initial 1.
  TestWorld w;
  w->prefs().setInt("clearpoint", 40);
  // The case depends on this: were the copy already loaded, the call below would not have to read
  // the stored 40.
  ASSERT_FALSE(game::LEVEL::copyLoaded());
  game::LEVEL::addclearpoint(1);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 41);
  EXPECT_EQ(game::LEVEL::clearpoint, 41);
  // The second call finds the copy loaded by the first and goes on from 41.
  game::LEVEL::addclearpoint(1);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 42);
}

TEST(AddClearPoint, NothingStoredStartsFromOne) {
  TestWorld w;
  game::LEVEL::addclearpoint(1);
  // A missing key counts as 1, so adding one stores 2.
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 2);
}

TEST(AddClearPoint, BuildsOnTheCopyAPageLoaded) {
  TestWorld w;
  w->prefs().setInt("clearpoint", 40);
  progress_test::load(w, "LEVEL1", unlockScene());
  // The page's start step in this frame loads the copy with 40, so the calls below start from it.
  w.frames(1);
  game::LEVEL::addclearpoint(1);
  EXPECT_EQ(game::LEVEL::clearpoint, 41);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 41);
  game::LEVEL::addclearpoint(1);
  EXPECT_EQ(game::LEVEL::clearpoint, 42);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 42);
}

TEST(AddClearPoint, EachRunStartsWithAFreshCopy) {
  {
    // The inner block ends this world before the next one is made, so the runs do not overlap. The
    // class-level copy stands at 41 here and would show below if it outlived the run.
    TestWorld w;
    w->prefs().setInt("clearpoint", 40);
    game::LEVEL::addclearpoint(1);
  }
  TestWorld next;  // a new run: the class-level copy is back to 1 and unloaded
  EXPECT_EQ(game::LEVEL::clearpoint, 1);
  EXPECT_FALSE(game::LEVEL::copyLoaded());
}

// Fifteen inactive objects, each referenced by one field, so an active slot after a frame was
// opened by the behaviour.
json notclearedScene() {
  Scene s;
  int holder = s.add("Fixed");
  json fields = json::object();
  for (int i = 1; i <= 15; ++i) fields["btn" + std::to_string(i)] = Scene::ref(s.add("slot" + std::to_string(i), 0, false));
  s.behaviour(holder, "LEVELnotcleard", fields);
  return s.doc();
}

struct FixedCase {
  int clearpoint;
  bool opens;
};

class FixedSetUnlock : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSetUnlock, OpensItsFifteenAtSixteenPointsWhateverThePage) {
  TestWorld w;
  w->prefs().setInt("clearpoint", GetParam().clearpoint);
  // Under the page rule, page 9 would need 15 * 8 = 120 points. The set opening at 16 therefore
  // shows that the saved page plays no part.
  w->prefs().setString("LEVELpage", "LEVEL9");
  progress_test::load(w, "LEVEL9", notclearedScene());
  w.frames(1);
  for (int i = 1; i <= 15; ++i)
    EXPECT_EQ(w->findPath("slot" + std::to_string(i))->activeSelf(), GetParam().opens) << i;
  EXPECT_EQ(game::LEVELnotcleard::clearpoint, GetParam().clearpoint);
  EXPECT_EQ(game::LEVEL::clearpoint, 1);  // a copy of its own
}

INSTANTIATE_TEST_SUITE_P(Thresholds, FixedSetUnlock,
                         ::testing::Values(FixedCase{15, false}, FixedCase{16, true}, FixedCase{200, true}));

// One start of the title scene: the stored values before it, the value the scene gives the
// component, and the skin points expected after it.
struct GrantCase {
  int firstload;
  std::optional<int> clearpoint;
  int sceneGotpoint1;  ///< the scene's value of gotpoint1
  int skinpointBefore;
  int skinpointAfter;
};

class SkinPointGrant : public ::testing::TestWithParam<GrantCase> {};

json grantScene(int gotpoint1) {
  Scene s;
  s.behaviour(s.add("Grant"), "gotpoint", {{"gotpoint1", gotpoint1}});
  return s.doc();
}

TEST_P(SkinPointGrant, ReplacesSkinPointsOnceByClearsRecorded) {
  const GrantCase& c = GetParam();
  TestWorld w;
  w->prefs().setInt("firstload", c.firstload);
  if (c.clearpoint) w->prefs().setInt("clearpoint", *c.clearpoint);
  w->prefs().setInt("skinpoint", c.skinpointBefore);
  progress_test::load(w, "title", grantScene(c.sceneGotpoint1));
  w.frames(1);
  // The grant is 50 for each point above 1 and replaces the old 30 instead of adding to it: 5
  // points give 4 * 50 = 200, and 181 give 9000. Zero points give 0 even when the scene says 123,
  // while -3 leaves the scene's own value, so 400 stays 400.
  EXPECT_EQ(w->prefs().getInt("skinpoint", -1), c.skinpointAfter);
  // A start that finds 0 stores 1, which blocks later grants. Other values block the grant as well
  // and are left as they are, so 2 stays 2.
  EXPECT_EQ(w->prefs().getInt("firstload", -1), c.firstload == 0 ? 1 : c.firstload);

  // A later start, after skin points were earned and spent, grants nothing.
  w->prefs().setInt("skinpoint", 77);
  // The first visit has left firstload other than 0. No row grants 77, so a repeated grant would
  // change the number and be noticed.
  progress_test::load(w, "title2", grantScene(c.sceneGotpoint1));
  w.frames(1);
  EXPECT_EQ(w->prefs().getInt("skinpoint", -1), 77);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, SkinPointGrant,
    ::testing::Values(GrantCase{0, 1, 0, 30, 0}, GrantCase{0, 2, 0, 30, 50}, GrantCase{0, 5, 0, 30, 200},
                      GrantCase{0, 181, 0, 30, 9000}, GrantCase{0, std::nullopt, 0, 30, 0},
                      GrantCase{0, 0, 123, 30, 0}, GrantCase{0, -3, 0, 30, 0}, GrantCase{0, -3, 400, 30, 400},
                      GrantCase{1, 5, 0, 30, 30}, GrantCase{2, 5, 0, 30, 30}));

}  // namespace
