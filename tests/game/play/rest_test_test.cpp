// The second edition's rest test: the ball-out snapshot, the 450 ms rest
// delay, the per-axis threshold and the one game over it triggers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "game/play/StageController.h"
#include "play_support.h"

using engine::Vec3;
using play_test::controller;
using play_test::object;

namespace {

// A stage in a world whose frames are one millisecond each.
struct Stage {
  testing_support::TestWorld w{play_test::millisecondWorld()};
  game::StageController* c = nullptr;

  explicit Stage(const std::string& name, int playcountBefore = 0) {
    play_test::StageOptions o;
    o.controller = name;
    o.cubes = game::findStageClass(name)->row.cubes;
    w->prefs().setInt("Playcount", playcountBefore);
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(1);
    c = &controller(w.engine());
  }
  engine::GameObject& cube(int k) { return object(w.engine(), "Cube" + std::to_string(k)); }
  void move(int k, Vec3 d) { cube(k).transform().setPosition(cube(k).transform().position() + d); }
  /// Moves every cube but `except` by more than any threshold along every axis.
  void moveAllBut(int except) {
    for (int k = 1; k <= static_cast<int>(c->cubes.size()); ++k)
      if (k != except) move(k, {1, 1, 1});
  }
  bool over() { return object(w.engine(), "gameover").activeSelf(); }
  /// "tamazero" as the launcher sends it, before the next frame.
  void ballsOut() { w->sendMessage(nullptr, object(w.engine(), "FallZone"), "tamazero", true); }
};

TEST(RestTest, NoCubeIsTestedBeforeTheRestDelayEveryStandingCubeFrom450) {
  Stage s("stacktopplefall5_2");
  s.ballsOut();
  EXPECT_EQ(s.c->tama, 0);
  const int t0 = s.c->tamazerotime;
  s.w.frames(450);  // readings t0 .. t0 + 449
  EXPECT_EQ(s.c->checktime - t0, 449);
  EXPECT_FALSE(s.over());
  EXPECT_EQ(s.c->cubes[0].threey, 0.0f) << "no cube read during the delay";
  s.w.frames(1);  // t0 + 450
  EXPECT_TRUE(s.over());
  EXPECT_EQ(s.c->gameoverhyouzi, 1);
  for (const auto& cube : s.c->cubes) EXPECT_EQ(cube.threey, 0.5f);
}

struct ThresholdCase {
  const char* controller;
  float distance;  // every axis of one cube, from its snapshot at the origin
  bool atRest;
};

class RestThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(RestThreshold, DistanceWidenedToDoubleIsComparedWithTheMembersThreshold) {
  const ThresholdCase& t = GetParam();
  Stage s(t.controller);
  s.cube(1).transform().setPosition({0, 0, 0});
  s.ballsOut();
  s.move(1, {t.distance, t.distance, t.distance});
  s.moveAllBut(1);
  s.w.frames(451);
  EXPECT_EQ(s.c->cubes[0].difx, t.distance);
  EXPECT_EQ(s.over(), t.atRest);
}

const float kNearest01 = 0.01f;
const float kNext01 = std::nextafter(0.01f, 1.0f);
const float kNearest001 = 0.001f;
const float kBelow001 = std::nextafter(0.001f, 0.0f);

INSTANTIATE_TEST_SUITE_P(
    Members, RestThreshold,
    ::testing::Values(ThresholdCase{"stacktopplefall5_2", kNearest01, true},  // just below the double 0.01
                      ThresholdCase{"stacktopplefall5_2", kNext01, false},
                      ThresholdCase{"stacktopplefall1_2", kNearest01, true},
                      ThresholdCase{"stacktopplefall3_2", 0.005f, true},
                      ThresholdCase{"stacktopplefall4_2", 0.005f, false},       // 0.001 for four cubes
                      ThresholdCase{"stacktopplefall4_2", kNearest001, false},  // just above the double 0.001
                      ThresholdCase{"stacktopplefall4_2", kBelow001, true},
                      ThresholdCase{"stacktopplefall5_2", 0.005f, true},
                      ThresholdCase{"stacktopplefall14_2", kNext01, false},
                      ThresholdCase{"stacktopplefall30_2", kNearest01, true},
                      ThresholdCase{"stacktopplefall50_2", kNearest01, true},
                      ThresholdCase{"stacktopplefall50_2", kNext01, false}),
    [](const auto& info) {
      return std::string(info.param.controller) + "_" + std::to_string(info.index) +
             (info.param.atRest ? "_at_rest" : "_moved");
    });

TEST(RestTest, OneAxisWithinTheThresholdIsEnough) {
  Stage s("stacktopplefall5_2");
  s.ballsOut();
  s.moveAllBut(2);
  s.move(2, {3, 0.004f, -2});  // slid along x and z, height kept
  s.w.frames(451);
  EXPECT_TRUE(s.over());
}

TEST(RestTest, AllThreeAxesBeyondIsNotUntilTheCubeComesBack) {
  Stage t("stacktopplefall5_2");
  t.ballsOut();
  t.moveAllBut(0);
  t.w.frames(600);
  EXPECT_FALSE(t.over());
  t.move(3, {-1, -1, -1});  // back to its snapshot
  t.w.frames(1);
  EXPECT_TRUE(t.over());
}

TEST(RestTest, SeveralCubesAtRestGiveOneGameOverAndOneInterstitialRequest) {
  Stage s("stacktopplefall5_2", 4);  // play count 5: the cadence passes
  s.w.frames(600);                   // let the first interstitial load
  s.ballsOut();
  s.w.frames(451);
  EXPECT_TRUE(s.over());
  EXPECT_EQ(play_test::interstitialShows(s.w.engine()), 1u);
  EXPECT_EQ(play_test::adshowEvents(s.w.engine()), 1u);
  s.w.frames(500);
  EXPECT_EQ(play_test::interstitialShows(s.w.engine()), 1u);
}

TEST(RestTest, CountedCubesKeepNoSnapshotAndAreNeverTested) {
  Stage s("stacktopplefall2_2");
  // Cube 1 is counted before "tamazero"; cube 2 moves far away.
  s.c->onTriggerEnter(*s.cube(1).addComponent<engine::Text>());
  s.ballsOut();
  EXPECT_EQ(s.c->cubes[0].y, 0.0f);
  EXPECT_EQ(s.c->cubes[1].y, 0.5f);
  s.move(2, {5, 5, 5});
  s.w.frames(600);
  EXPECT_FALSE(s.over());
  EXPECT_EQ(s.c->cubes[0].threey, 0.0f);
}

TEST(RestTest, TheLastCubeFallingDuringTheDelayGivesTheClearAndNoGameOver) {
  Stage s("stacktopplefall1_2");
  s.ballsOut();
  s.w.frames(100);
  s.c->onTriggerEnter(*s.cube(1).addComponent<engine::Text>());
  s.w.frames(800);
  EXPECT_FALSE(s.over());
  EXPECT_TRUE(object(s.w.engine(), "gameclear").activeSelf());
}

TEST(RestTest, ACubeWithoutItsReferenceStopsTheTestThere) {
  Stage s("stacktopplefall5_2");
  s.c->cubes[2].fall.reset();  // cube 3 standing, reference missing
  s.ballsOut();                // snapshot of cubes 1 and 2 only
  EXPECT_EQ(s.c->cubes[1].y, 0.5f);
  EXPECT_EQ(s.c->cubes[3].y, 0.0f);
  s.moveAllBut(4);  // only cube 4 (after the gap) is at rest
  s.w.frames(600);
  EXPECT_FALSE(s.over());
  EXPECT_EQ(s.c->cubes[3].threey, 0.0f) << "cubes after the missing one are never read";
}

TEST(FortyOneCubes, CubeTwoIsTestedFrom200MsTheOthersFrom450) {
  Stage s("stacktopplefall41_2");
  s.ballsOut();
  s.w.frames(200);  // t0 .. t0 + 199
  EXPECT_FALSE(s.over());
  EXPECT_EQ(s.c->cubes[1].threey, 0.0f);
  s.w.frames(1);  // t0 + 200: cube 2, unmoved, is at rest
  EXPECT_TRUE(s.over());
  EXPECT_EQ(s.c->cubes[0].threey, 0.0f) << "no other cube looked at before 450 ms";
}

TEST(FortyOneCubes, CubeTwoMovedIsReadFrom200WithoutEffectAndEveryCubeFrom450) {
  Stage s("stacktopplefall41_2");
  s.ballsOut();
  s.move(2, {2, 2, 2});
  s.w.frames(201);
  EXPECT_FALSE(s.over());
  EXPECT_EQ(s.c->cubes[1].difx, 2.0f);
  EXPECT_EQ(s.c->cubes[0].threey, 0.0f);
  s.w.frames(249);  // up to t0 + 449
  EXPECT_FALSE(s.over());
  s.w.frames(1);  // t0 + 450: cube 1 is at rest
  EXPECT_TRUE(s.over());
}

TEST(FortyOneCubes, WithCubeTwoCountedNothingIsTestedBefore450) {
  Stage s("stacktopplefall41_2");
  s.c->onTriggerEnter(*s.cube(2).addComponent<engine::Text>());
  s.ballsOut();
  s.w.frames(450);
  EXPECT_FALSE(s.over());
  s.w.frames(1);
  EXPECT_TRUE(s.over());
}

TEST(FortyOneCubes, OtherMembersWaitTheFullDelayForCubeTwo) {
  for (const char* name : {"stacktopplefall40_2", "stacktopplefall42_2"}) {
    SCOPED_TRACE(name);
    Stage s(name);
    s.ballsOut();
    s.w.frames(450);
    EXPECT_FALSE(s.over());
  }
}

TEST(RestTest, MillisecondReadingsThatWrapStillGiveTheDelay) {
  // The clock's 32-bit reading wraps during the delay.
  testing_support::TestWorldOptions opts = play_test::millisecondWorld();
  opts.startMs = 0xFFFFFFFFu - 100;
  testing_support::TestWorld w(std::move(opts));
  play_test::StageOptions o;
  w.loadJson("stage", play_test::stageScene(o));
  w.frames(1);
  w->sendMessage(nullptr, object(w.engine(), "FallZone"), "tamazero", true);
  w.frames(450);
  EXPECT_FALSE(object(w.engine(), "gameover").activeSelf());
  w.frames(1);
  EXPECT_TRUE(object(w.engine(), "gameover").activeSelf());
}

}  // namespace
