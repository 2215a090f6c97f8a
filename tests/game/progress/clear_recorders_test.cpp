// Clear recorders on the clear screen: first-clear flags, clear points, the
// stage-clear event and the review prompt after stage 15.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/Services.h"
#include "game/progress/ClearPoints.h"
#include "game/progress/ClearRecorders.h"
#include "progress_scenes.h"

namespace {

using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

/// Item identifiers of the logged "StageClear" content-selection events.
std::vector<std::string> stageClearEvents(TestWorld& w) {
  // The events can be read back only from the logging service, so another kind of service yields
  // an empty list.
  auto* log = dynamic_cast<engine::sdk::AnalyticsLog*>(&engine::sdk::analytics(w.engine()));
  std::vector<std::string> out;
  if (!log) return out;
  for (const auto& e : log->events()) {
    // The size is checked before the two parameters are read by index. Their order counts too:
    // content type first, item identifier second.
    if (e.name != engine::sdk::Analytics::kEventSelectContent || e.params.size() != 2) continue;
    if (e.params[0].name == engine::sdk::Analytics::kParameterContentType && e.params[0].value == "StageClear" &&
        e.params[1].name == engine::sdk::Analytics::kParameterItemId)
      out.push_back(e.params[1].value);
  }
  return out;
}

// The tests fill this by position, as in {{"clearpointplus"}, true, true}, so reordering the
// fields would silently change what they set up.
struct ClearScreen {
  std::vector<std::string> recorders = {"clearpointplus"};
  bool reviewHolder = false;  ///< an active "AndroidReview" …
  bool reviewCanvas = false;  ///< … with its inactive child "ReviewCanvas"
};

/// A stage scene whose clear screen "gameclear" carries the recorders; shown when `shown`.
json stageScene(const ClearScreen& c, bool shown = true) {
  Scene s;
  // The holder goes in before the clear screen and so becomes the first object of the scene; the
  // inactive-holder test relies on that when it edits objects[0]. The canvas is added only
  // together with its holder.
  if (c.reviewHolder) {
    int holder = s.add("AndroidReview");
    if (c.reviewCanvas) s.add("ReviewCanvas", holder, false);
  }
  int screen = s.add("gameclear", 0, shown);
  // The list order becomes the order of the components, which decides who records first when a
  // scene has two recorders.
  for (const std::string& r : c.recorders) s.behaviour(screen, r);
  return s.doc();
}

/// Loads `scene` as `name` and runs its start steps.
void clearIn(TestWorld& w, const std::string& name, const json& scene) {
  // The prefs and the event log belong to the world and last across calls, so clearing twice in
  // one world imitates a later visit.
  progress_test::load(w, name, scene);
  w.frames(1);
}

TEST(ClearRecording, FirstClearSetsTheFlagAddsAPointAndLogsTheStage) {
  TestWorld w;
  w->prefs().setInt("clearpoint", 7);
  clearIn(w, "shot12", stageScene({}));
  EXPECT_EQ(w->prefs().getInt("clearokay12", 0), 1);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 8);
  EXPECT_EQ(stageClearEvents(w), std::vector<std::string>{"shot12"});
  auto* rec = w->findPath("gameclear")->getComponent<game::clearpointplus>();
  // hyouzi holds the flag as it was read before recording, so it is 0 on the first clear although
  // the stored flag is already 1. On the repeat below it reads 1.
  EXPECT_EQ(rec->hyouzi, 0);
  EXPECT_EQ(rec->SceneName, "shot12");

  // A repeat clear, in a later visit, records nothing.
  clearIn(w, "shot12", stageScene({}));
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 8);
  // The log covers both visits, so a single entry means that the second added none.
  EXPECT_EQ(stageClearEvents(w), std::vector<std::string>{"shot12"});
  EXPECT_EQ(w->findPath("gameclear")->getComponent<game::clearpointplus>()->hyouzi, 1);
}

TEST(ClearRecording, NothingBeforeTheClearScreenShowsAndOnceWhileItStays) {
  TestWorld w;
  // Loaded with the clear screen hidden, so the recorder's start step waits and no flag is written
  // during these frames.
  clearIn(w, "shot3", stageScene({}, false));
  w.frames(3);
  EXPECT_FALSE(w->prefs().hasKey("clearokay3"));
  w->findPath("gameclear")->setActive(true);
  w.frames(1);
  // Hiding and showing the screen again must not record again. The points stay at 2, the initial 1
  // plus one clear, with a single event.
  w->findPath("gameclear")->setActive(false);
  w.frames(1);
  w->findPath("gameclear")->setActive(true);
  w.frames(1);
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 2);
  EXPECT_EQ(stageClearEvents(w).size(), 1u);
}

TEST(ClearRecording, StoredFlagOtherThanZeroCountsAsRecorded) {
  // A new world for each value, so no flag or event carries over. The test is for zero rather than
  // for 1, and the stored value is kept, not set back to 1.
  for (int flag : {1, 2, -1}) {
    TestWorld w;
    w->prefs().setInt("clearokay9", flag);
    w->prefs().setInt("clearpoint", 5);
    clearIn(w, "shot9", stageScene({{"clearpointplus", "clearpointplus9"}}));
    EXPECT_EQ(w->prefs().getInt("clearokay9", 0), flag);
    EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 5);
    EXPECT_TRUE(stageClearEvents(w).empty());
    EXPECT_EQ(w->findPath("gameclear")->getComponent<game::clearpointplus>()->hyouzi, flag);
  }
}

TEST(ClearRecording, GeneralRecorderIgnoresNamesOutsideTheStages) {
  // Just outside the range 1 to 180, or written differently: a leading zero, a capital letter, a
  // sign, or another prefix. Each must be refused although some would parse to a valid number.
  for (const char* name : {"shot0", "shot181", "shot01", "Shot5", "shot+5", "LEVEL3"}) {
    TestWorld w;
    w->prefs().setInt("clearpoint", 5);
    clearIn(w, name, stageScene({}));
    EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 5) << name;
    EXPECT_TRUE(stageClearEvents(w).empty()) << name;
    auto* rec = w->findPath("gameclear")->getComponent<game::clearpointplus>();
    // The scene name is stored even when it is refused, which shows that the start step did run.
    EXPECT_EQ(rec->SceneName, name);
    // rfind with position 0 matches only at the start of the key, so this looks for a flag of
    // whatever number and not just the one in the name.
    for (const auto& [key, value] : w->prefs().all()) EXPECT_EQ(key.rfind("clearokay", 0), std::string::npos) << key;
  }
}

// One scene with one or two recorders, in the order in which they start, and the stage whose flag
// they must set.
struct AgreeCase {
  std::string scene;
  std::vector<std::string> recorders;
  int stage;           ///< the flag set
  bool logged;         ///< the stage-clear event follows
};

class RecordersAgree : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(RecordersAgree, OneStageOnePointWhicheverRecords) {
  const AgreeCase& c = GetParam();
  TestWorld w;
  w->prefs().setInt("clearpoint", 3);
  ClearScreen screen;
  screen.recorders = c.recorders;
  clearIn(w, c.scene, stageScene(screen));
  EXPECT_EQ(w->prefs().getInt("clearokay" + std::to_string(c.stage), 0), 1);
  // One point on top of the stored 3, also when two recorders share the screen, because the second
  // finds the flag already set.
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 4);
  EXPECT_EQ(stageClearEvents(w).empty(), !c.logged);
  size_t flags = 0;
  // Adds 1 for each key that begins with "clearokay". The total catches an extra flag, such as one
  // for the scene's number beside the recorder's own.
  for (const auto& [key, value] : w->prefs().all()) flags += key.rfind("clearokay", 0) == 0;
  EXPECT_EQ(flags, 1u);
}

// The general recorder logs the event and the numbered ones do not. With both on one screen the
// event therefore depends on the order: if the numbered one starts first, the general one reads 1
// and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Recorders, RecordersAgree,
    ::testing::Values(AgreeCase{"shot7", {"clearpointplus"}, 7, true},
                      AgreeCase{"shot7", {"clearpointplus7"}, 7, false},
                      // Both in one scene: the first start step records, the second reads 1.
                      AgreeCase{"shot7", {"clearpointplus", "clearpointplus7"}, 7, true},
                      AgreeCase{"shot7", {"clearpointplus7", "clearpointplus"}, 7, false},
                      AgreeCase{"shot180", {"clearpointplus", "clearpointplus180"}, 180, true},
                      // A per-stage recorder records its own number, whatever the scene.
                      AgreeCase{"shot7", {"clearpointplus200"}, 200, false},
                      AgreeCase{"LEVEL2", {"clearpointplus500"}, 500, false}));

TEST(ClearRecording, EveryPerStageMemberRecordsItsOwnStage) {
  TestWorld w;
  Scene s;
  int screen = s.add("gameclear");
  // All 500 recorders sit on one screen and start in the same frame, so each must add to the
  // points left by the one before it.
  for (int n = 1; n <= 500; ++n) s.behaviour(screen, "clearpointplus" + std::to_string(n));
  clearIn(w, "shot1", s.doc());
  for (int n = 1; n <= 500; ++n) ASSERT_EQ(w->prefs().getInt("clearokay" + std::to_string(n), 0), 1) << n;
  // Nothing was stored, so the count starts at 1 and 500 clears bring it to 501. A recorder that
  // worked from an old value would leave it lower.
  EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 501);
  EXPECT_FALSE(w->prefs().hasKey("clearokay501"));
  // The unused `clearpoint` is declared by members 1 and 21 … 200 only.
  for (int n : {1, 2, 20, 21, 200, 201, 500})
    EXPECT_EQ(w->registry().findClass("clearpointplus" + std::to_string(n))->field("clearpoint") != nullptr,
              n == 1 || (n >= 21 && n <= 200))
        << n;
}

// A device, its language and the scene cleared, with whether the dialog must open. The scene name
// must be "shot" and a number, since the test cuts the number out of it.
struct ReviewCase {
  engine::RuntimePlatform platform;
  std::string language;
  std::string scene;
  bool prompt;
};

class ReviewPrompt : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewPrompt, OpensAfterStageFifteenOnAndroidOutsideJapanese) {
  const ReviewCase& c = GetParam();
  // Each flag value gets its own world, so the prompt for a repeated clear cannot come from the
  // first one.
  for (int flag : {0, 1}) {  // first and repeated clears alike
    testing_support::TestWorldOptions o;
    o.platform.platform = c.platform;
    o.platform.language = c.language;
    TestWorld w(std::move(o));
    // Drops the four letters of "shot", so "shot15" sets the flag "clearokay15".
    w->prefs().setInt("clearokay" + c.scene.substr(4), flag);
    clearIn(w, c.scene, stageScene({{"clearpointplus"}, true, true}));
    EXPECT_EQ(w->findPath("AndroidReview/ReviewCanvas")->activeSelf(), c.prompt) << "flag " << flag;
    EXPECT_EQ(w->prefs().getInt("clearokay" + c.scene.substr(4), 0), 1);
    // The prompt and the recording are independent: with flag 1 there is no new event, yet the
    // dialog must still open where it is expected.
    EXPECT_EQ(stageClearEvents(w).size(), flag == 0 ? 1u : 0u);
  }
}

// Each row without a prompt differs from the first row in a single value, either the language, the
// platform or the stage, so a failure points at the condition concerned.
INSTANTIATE_TEST_SUITE_P(
    Platforms, ReviewPrompt,
    ::testing::Values(ReviewCase{engine::RuntimePlatform::Android, "English", "shot15", true},
                      ReviewCase{engine::RuntimePlatform::Android, "French", "shot15", true},
                      ReviewCase{engine::RuntimePlatform::Android, "Japanese", "shot15", false},
                      ReviewCase{engine::RuntimePlatform::IPhone, "English", "shot15", false},
                      ReviewCase{engine::RuntimePlatform::Desktop, "English", "shot15", false},
                      ReviewCase{engine::RuntimePlatform::Editor, "English", "shot15", false},
                      ReviewCase{engine::RuntimePlatform::Android, "English", "shot14", false},
                      ReviewCase{engine::RuntimePlatform::Android, "English", "shot16", false}));

TEST(ReviewPrompt, MissingDialogSkipsOnlyThePrompt) {
  // First no holder at all, then a holder without its canvas; the two lookups can fail separately.
  for (ClearScreen screen : {ClearScreen{{"clearpointplus"}, false, false}, ClearScreen{{"clearpointplus"}, true, false}}) {
    testing_support::TestWorldOptions o;
    o.platform.platform = engine::RuntimePlatform::Android;
    TestWorld w(std::move(o));
    w->prefs().setInt("clearpoint", 15);
    clearIn(w, "shot15", stageScene(screen));
    EXPECT_EQ(w->prefs().getInt("clearokay15", 0), 1);
    // The point, the flag and the event must come through although the dialog is missing: 15
    // becomes 16, and the log tells that the prompt was left out.
    EXPECT_EQ(w->prefs().getInt("clearpoint", 0), 16);
    EXPECT_EQ(stageClearEvents(w), std::vector<std::string>{"shot15"});
    EXPECT_TRUE(w->log().contains("review prompt skipped"));
  }
}

TEST(ReviewPrompt, InactiveHolderIsNotFound) {
  testing_support::TestWorldOptions o;
  o.platform.platform = engine::RuntimePlatform::Android;
  TestWorld w(std::move(o));
  json scene = stageScene({{"clearpointplus"}, true, true});
  // The first object is the holder, as stageScene() adds it before the clear screen. Its canvas is
  // still there, but the recorder's lookup does not find an inactive holder.
  scene["objects"][0]["active"] = false;
  clearIn(w, "shot15", scene);
  // The path lookup used here does reach objects below an inactive parent, and activeSelf() reads
  // the canvas's own flag, so false means that nobody opened it.
  EXPECT_FALSE(w->findPath("AndroidReview/ReviewCanvas")->activeSelf());
  EXPECT_EQ(w->prefs().getInt("clearokay15", 0), 1);
}

}  // namespace
