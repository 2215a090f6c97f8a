// Cleared marks of a page scene, from a table of first-clear flags.
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/Prefs.h"
#include "game/progress/ClearedMarks.h"
#include "progress_scenes.h"

namespace {

using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

/// The marks class of a page with inactive marks "mark1" … "mark15"; `unset` leaves that slot's field empty.
json marksScene(const std::string& cls, int unset = 0) {
  Scene s;
  int holder = s.add("Marks");
  json fields = json::object();
  for (int k = 1; k <= 15; ++k) {
    int id = s.add("mark" + std::to_string(k), 0, false);
    // The mark object exists even for the unset slot and only its field is left out, so shownMarks
    // can still look up all fifteen names.
    if (k != unset) fields["btn" + std::to_string(k) + "cleard"] = Scene::ref(id);
  }
  s.behaviour(holder, cls, fields);
  return s.doc();
}

// Gives slot numbers in ascending order, ready to compare with the expected vectors. Lookups are
// used without a null check, so the loaded scene must hold all fifteen marks.
std::vector<int> shownMarks(TestWorld& w) {
  std::vector<int> out;
  for (int k = 1; k <= 15; ++k)
    if (w->findPath("mark" + std::to_string(k))->activeSelf()) out.push_back(k);
  return out;
}

struct MarksCase {
  std::string cls;
  std::map<int, int> flags;  ///< stage number → stored flag
  std::vector<int> shown;    ///< slots whose mark shows
};

class ClearedMarksShown : public ::testing::TestWithParam<MarksCase> {};

// The marks start inactive, so a shown slot was switched on by the class. The flags are stored
// before the load because a later change is not picked up, and the fallback 99 differs from every
// stored flag, so a deleted key would fail too.
TEST_P(ClearedMarksShown, OnlyFlagsOfExactlyOneShowTheirSlot) {
  TestWorld w;
  for (auto [stage, flag] : GetParam().flags) w->prefs().setInt("clearokay" + std::to_string(stage), flag);
  progress_test::load(w, "LEVEL1", marksScene(GetParam().cls));
  w.frames(1);
  EXPECT_EQ(shownMarks(w), GetParam().shown);
  // Nothing is written.
  for (auto [stage, flag] : GetParam().flags) EXPECT_EQ(w->prefs().getInt("clearokay" + std::to_string(stage), 99), flag);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ClearedMarksShown,
    ::testing::Values(
        MarksCase{"clearokay1kara15", {}, {}},
        MarksCase{"clearokay1kara15", {{1, 1}, {2, 2}, {3, -1}, {15, 1}, {16, 1}}, {1, 15}},
        MarksCase{"clearokay16kara30", {{15, 1}, {16, 1}, {30, 1}, {31, 1}}, {1, 15}},
        MarksCase{"clearokay166kara180", {{166, 1}, {170, 0}, {180, 1}}, {1, 15}},
        // Page 20 keeps its odd name and still covers stages 286 … 300.
        MarksCase{"clearokay286kara290", {{286, 1}, {295, 1}, {300, 1}}, {1, 10, 15}},
        MarksCase{"clearokay496kara510", {{496, 1}, {500, 1}, {501, 1}, {510, 1}}, {1, 5, 6, 15}}));

TEST(ClearedMarks, EveryMemberReadsItsOwnFifteenStages) {
  const auto& members = game::clearedMarksMembers();
  for (int p = 1; p <= 34; ++p) {
    const auto& m = members[static_cast<size_t>(p - 1)];
    ASSERT_EQ(m.page, p);
    TestWorld w;
    const int first = 15 * (p - 1) + 1;
    w->prefs().setInt("clearokay" + std::to_string(first), 1);
    w->prefs().setInt("clearokay" + std::to_string(first + 14), 1);
    // The neighbours on both sides are set to catch a range that is off by one. For page 2, first
    // is 16: stages 16 and 30 give slots 1 and 15, while 15 and 31 must show nothing.
    w->prefs().setInt("clearokay" + std::to_string(first - 1), 1);
    w->prefs().setInt("clearokay" + std::to_string(first + 15), 1);
    progress_test::load(w, "LEVEL1", marksScene(m.className));
    w.frames(1);
    EXPECT_EQ(shownMarks(w), (std::vector<int>{1, 15})) << m.className;
  }
}

TEST(ClearedMarks, UnsetMarkOfACleardSlotStopsTheLaterSlots) {
  // Stages 33, 39 and 42 are slots 3, 9 and 12 of a page that starts at 31. Slot 5 has no flag, so
  // its empty field is never needed and all three marks show.
  for (auto [unset, shown] : std::vector<std::pair<int, std::vector<int>>>{{3, {}}, {9, {3}}, {5, {3, 9, 12}}}) {
    TestWorld w;
    for (int stage : {33, 39, 42}) w->prefs().setInt("clearokay" + std::to_string(stage), 1);
    progress_test::load(w, "LEVEL3", marksScene("clearokay31kara45", unset));
    w.frames(1);
    EXPECT_EQ(shownMarks(w), shown) << "unset slot " << unset;
    auto* marks = w->findPath("Marks")->getComponent<game::ClearedMarks>();
    EXPECT_EQ(marks->okay[2], 1);  // every flag field is read before any mark is shown
    // okay counts from zero, so index 11 is slot 12, which is read even when slot 3 or 9 stops the
    // showing.
    EXPECT_EQ(marks->okay[11], 1);
  }
}

TEST(ClearedMarks, AFirstClearShowsOnTheNextVisitOnly) {
  TestWorld w;
  json page = marksScene("clearokay1kara15");
  progress_test::load(w, "LEVEL1", page);
  w.frames(1);
  w->prefs().setInt("clearokay4", 1);
  w.frames(5);
  EXPECT_EQ(shownMarks(w), std::vector<int>{});
  // Loading the page again reads the flag afresh, which the five frames before did not do.
  progress_test::load(w, "LEVEL1", page);
  w.frames(1);
  EXPECT_EQ(shownMarks(w), std::vector<int>{4});
}

}  // namespace
