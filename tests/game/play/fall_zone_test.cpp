// Fall-zone counting and the clear sequence of the stage controllers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/play/StageController.h"
#include "play_support.h"

using play_test::controller;
using play_test::object;

namespace {

// A body with `tag` entering the fall zone; returns the entering object.
engine::GameObject* enter(engine::Engine& e, const std::string& tag) {
  // Calls the trigger handler directly, without physics or a frame in between, so the caller sees
  // the handler's immediate effect on the body and on the count. The Text component only plays the
  // collider's part.
  engine::GameObject* body = e.createObject("body-" + tag);
  body->setTag(tag);
  auto* collider = body->addComponent<engine::Text>();
  controller(e).onTriggerEnter(*collider);
  return body;
}

// One step of a case: destroyed is expected right after the entry, and crearAfter is the running
// total, not what this entry added.
struct Entry {
  std::string tag;
  bool destroyed;
  int crearAfter;
};

// The cube count must be the N of the named controller, since it decides which tags count and how
// many flags are checked.
struct CountingCase {
  const char* controller;
  int cubes;
  std::vector<Entry> entries;
};

class FallZoneCounting : public ::testing::TestWithParam<CountingCase> {};

// In the five-cube case the total goes 1, 1, 1, 1, 1, 1, 2, 3. The ball is removed without being
// counted, while the second "fall3", "fall6" and foreign tags stay in the scene. Entries are
// applied in order to one world, so a repeated tag meets the flag its first body set.
TEST_P(FallZoneCounting, EachCubeCountsOnceBallsGoOtherTagsStay) {
  const CountingCase& c = GetParam();
  testing_support::TestWorld w;
  play_test::StageOptions o;
  o.controller = c.controller;
  o.cubes = c.cubes;
  w.loadJson("stage", play_test::stageScene(o));
  w.frames(1);
  for (const Entry& entry : c.entries) {
    SCOPED_TRACE(entry.tag);
    engine::GameObject* body = enter(w.engine(), entry.tag);
    EXPECT_EQ(body->destroyed(), entry.destroyed);
    EXPECT_EQ(controller(w.engine()).crear, entry.crearAfter);
  }
  // Counted flags match the counted tags.
  for (int k = 1; k <= c.cubes; ++k) {
    // A cube is expected as fallen if some entry with its tag was destroyed; a later duplicate
    // that stays does not undo it. For the five-cube case that gives cubes 1, 3 and 5, held at
    // indices 0, 2 and 4.
    bool counted = false;
    for (const Entry& entry : c.entries)
      counted = counted || (entry.tag == "fall" + std::to_string(k) && entry.destroyed);
    EXPECT_EQ(controller(w.engine()).cubes[k - 1].fallen, counted ? 1 : 0) << k;
  }
}

// The limit is the controller's own N, not the largest stage: "fall44" and "fall50" mean nothing
// to a 43-cube stage, while "fall50" counts in a 50-cube one. Each case also lets cube N itself
// fall, to fix the upper edge.
INSTANTIATE_TEST_SUITE_P(
    Tags, FallZoneCounting,
    ::testing::Values(
        CountingCase{"stacktopplefall5_2",
                     5,
                     {{"fall3", true, 1},
                      {"fall3", false, 1},  // a second body with a counted cube's tag stays, uncounted
                      {"ball", true, 1},
                      {"fall6", false, 1},  // a cube tag above N is left alone
                      {"Untagged", false, 1},
                      {"confetti", false, 1},
                      {"fall1", true, 2},
                      {"fall5", true, 3}}},
        CountingCase{"stacktopplefall1_2", 1, {{"fall2", false, 0}, {"fall1", true, 1}, {"fall1", false, 1}}},
        CountingCase{"stacktopple36fall", 36, {{"fall40", false, 0}, {"fall36", true, 1}, {"ball", true, 1}}},
        CountingCase{"stacktopplefall43_2", 43, {{"fall44", false, 0}, {"fall50", false, 0}, {"fall43", true, 1}}},
        CountingCase{"stacktopplefall50_2", 50, {{"fall50", true, 1}, {"fall50", false, 1}, {"fall51", false, 1}}}),
    [](const auto& info) { return std::string(info.param.controller); });

class ClearSequence : public ::testing::TestWithParam<const char*> {};

// The last cube's entry only completes the count; the sequence runs in the next frame, which drops
// the confetti. Of the 42 frames that follow, the screen must stay hidden for 41 and appear in the
// last.
TEST_P(ClearSequence, ConfettiAtOnceClearScreenSevenTenthsLaterOnce) {
  testing_support::TestWorld w;  // 60 frames per second: 0.7 s is 42 frames
  play_test::StageOptions o;
  o.controller = GetParam();
  // Takes N from the class table, so that the scene and the controller cannot disagree.
  o.cubes = game::findStageClass(o.controller)->row.cubes;
  w.loadJson("stage", play_test::stageScene(o));
  w.frames(1);
  // Stops one cube short. With a single cube the loop does nothing, and the check becomes that a
  // count of 0 does not clear.
  for (int k = 1; k < o.cubes; ++k) enter(w.engine(), "fall" + std::to_string(k));
  w.frames(3);
  EXPECT_EQ(controller(w.engine()).clearhyouzi, 0) << "one cube short of N never clears";
  EXPECT_EQ(play_test::countTagged(w.engine(), "confetti"), 0u);

  enter(w.engine(), "fall" + std::to_string(o.cubes));
  w.frames(1);  // the clear sequence runs in this frame
  EXPECT_EQ(controller(w.engine()).clearhyouzi, 1);
  EXPECT_EQ(play_test::countTagged(w.engine(), "confetti"), 1u);
  engine::GameObject& clear = object(w.engine(), "gameclear");
  w.frames(41);
  EXPECT_FALSE(clear.activeSelf());
  w.frames(1);
  EXPECT_TRUE(clear.activeSelf());
  // More than twice the 42-frame wait, so a sequence that started again would leave a second
  // confetti.
  w.frames(100);
  EXPECT_EQ(play_test::countTagged(w.engine(), "confetti"), 1u);
  EXPECT_FALSE(object(w.engine(), "gameover").activeSelf());
}

// Both naming forms are covered, including N = 1 and N = 50.
INSTANTIATE_TEST_SUITE_P(Members, ClearSequence,
                         ::testing::Values("stacktopplefall1_2", "stacktopplefall5_2", "stacktopplefall24_2",
                                           "stacktopplefall50_2", "stacktopple1fall", "stacktopple16fall",
                                           "stacktopple50fall"));

// The expected value comes from the class's own table entry. A class without the flag must still
// read 0 after a full clear, so the test fails if the controller sets it for everyone.
TEST(ClearSequence, TheClassLevelFlagIsSetOnlyWhereItIsDeclared) {
  for (const char* name : {"stacktopplefall4_2", "stacktopplefall5_2"}) {
    SCOPED_TRACE(name);
    testing_support::TestWorld w;  // each run starts with the class-level values reset
    play_test::StageOptions o;
    o.controller = name;
    o.cubes = game::findStageClass(name)->row.cubes;
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(1);
    EXPECT_EQ(controller(w.engine()).no1clear(), 0);
    for (int k = 1; k <= o.cubes; ++k) enter(w.engine(), "fall" + std::to_string(k));
    w.frames(1);
    EXPECT_EQ(controller(w.engine()).no1clear(), controller(w.engine()).member().no1clear ? 1 : 0);
  }
}

// The 60 frames make a full second, longer than the 0.7 s wait, so a clear screen that was merely
// late would be seen. The flag staying at 0 shows that the sequence never got past the confetti
// step.
TEST(ClearSequence, WithoutConfettiTheSequenceIsRetriedAndTheScreenNeverComes) {
  testing_support::TestWorld w;
  play_test::StageOptions o;
  o.controller = "stacktopplefall1_2";
  o.cubes = 1;
  nlohmann::json scene = play_test::stageScene(o);
  // The field has to go before loading, as the controller reads its references from the scene. The
  // loop takes each object by reference, so the erase changes the scene itself and not a copy.
  for (auto& obj : scene["objects"])
    if (obj["name"] == "FallZone") obj["behaviours"][0]["fields"].erase("Confetti");
  w.loadJson("stage", scene);
  w.frames(1);
  enter(w.engine(), "fall1");
  w.frames(60);
  EXPECT_EQ(controller(w.engine()).clearhyouzi, 0);
  EXPECT_FALSE(object(w.engine(), "gameclear").activeSelf());
}

}  // namespace
