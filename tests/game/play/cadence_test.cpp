// The interstitial cadence at the game over and the clear, and what happens
// without an ads manager.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/play/StageController.h"
#include "play_support.h"

using play_test::controller;
using play_test::object;

namespace {

// Plays one stage in a world whose frames last a millisecond, so frame counts read as
// milliseconds. A test builds it, calls gameOver(), clearAll() or both in that order, then reads
// the ad counters from the engine.
struct Play {
  testing_support::TestWorld w{play_test::millisecondWorld()};

  // Preferences must be set before loadJson, because the controller adds 1 to "Playcount" once the
  // stage is loaded: passing 4 gives a play count of 5. The value -100 marks a "clearokay15" key
  // that is not written at all, which is a different case from a stored 0.
  explicit Play(int playcountBefore, int clearokay15 = -100, play_test::StageOptions o = {}) {
    w->prefs().setInt("Playcount", playcountBefore);
    if (clearokay15 != -100) w->prefs().setInt("clearokay15", clearokay15);
    w.loadJson("stage", play_test::stageScene(o));
    w.frames(600);  // the first interstitial has loaded
  }
  engine::Engine& e() { return w.engine(); }
  // Sends "tamazero" straight to the fall zone, skipping the launcher's wait of 2000 ms after the
  // last ball. The 451 frames then cover the 450 ms the controller needs before it shows the game
  // over screen.
  void gameOver() {
    w->sendMessage(nullptr, object(e(), "FallZone"), "tamazero", true);
    w.frames(451);
  }
  // Feeds the controller one tagged body per cube, "fall1" to "fallN", by calling the trigger
  // handler directly, so no physics is involved. The Text component only plays the collider's
  // part. The clear screen follows 700 ms after the sequence starts, so 800 frames leave a margin.
  void clearAll() {
    game::StageController& c = controller(e());
    for (size_t k = 1; k <= c.cubes.size(); ++k) {
      engine::GameObject* body = e().createObject("body");
      body->setTag("fall" + std::to_string(k));
      c.onTriggerEnter(*body->addComponent<engine::Text>());
    }
    w.frames(800);
  }
};

// The play count here is the one the controller sees, so the tests store one less. For {8, 1,
// true} they store 7, the controller makes it 8, and one interstitial is expected.
struct CadenceCase {
  int playcount;  // "Playcount" after the controller's +1
  int clearokay15;
  bool shows;
};

class Cadence : public ::testing::TestWithParam<CadenceCase> {};

// The cadence must decide only about the ad: the game over screen is expected in every case. Shows
// and logged events are counted apart, and both must be exactly 1 or 0, so a request made twice
// would fail too.
TEST_P(Cadence, GameOverAsksForAnInterstitialOnlyOnTheCadence) {
  const CadenceCase& c = GetParam();
  Play p(c.playcount - 1, c.clearokay15);
  EXPECT_EQ(p.e().prefs().getInt("Playcount"), c.playcount);
  EXPECT_EQ(controller(p.e()).playcount, c.playcount);
  p.gameOver();
  EXPECT_TRUE(object(p.e(), "gameover").activeSelf()) << "the game over completes either way";
  EXPECT_EQ(play_test::interstitialShows(p.e()), c.shows ? 1u : 0u);
  EXPECT_EQ(play_test::adshowEvents(p.e()), c.shows ? 1u : 0u);
}

// Runs the same table through the clear, so both endings are held to one cadence rule.
TEST_P(Cadence, ClearAsksForAnInterstitialOnlyOnTheCadence) {
  const CadenceCase& c = GetParam();
  Play p(c.playcount - 1, c.clearokay15);
  p.clearAll();
  EXPECT_TRUE(object(p.e(), "gameclear").activeSelf());
  EXPECT_EQ(play_test::interstitialShows(p.e()), c.shows ? 1u : 0u);
  EXPECT_EQ(play_test::adshowEvents(p.e()), c.shows ? 1u : 0u);
}

// With "clearokay15" at 0 or absent, positive multiples of 5 ask for an ad; with 1, positive
// multiples of 4 do. Hence 5 passes with 0 but fails with 1, and 4 the other way round. A count of
// 20 divides by both, yet 2 and -1 still give nothing. Counts of 0 and -5 show that divisibility
// alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Table, Cadence,
    ::testing::Values(CadenceCase{5, 0, true}, CadenceCase{10, 0, true}, CadenceCase{15, -100, true},  // key absent
                      CadenceCase{4, 0, false}, CadenceCase{8, 0, false}, CadenceCase{4, 1, true},
                      CadenceCase{12, 1, true}, CadenceCase{8, 1, true}, CadenceCase{5, 1, false},
                      CadenceCase{10, 1, false}, CadenceCase{12, 2, false}, CadenceCase{20, 2, false},
                      CadenceCase{20, -1, false}, CadenceCase{1, 0, false}, CadenceCase{0, 0, false},
                      CadenceCase{0, 1, false}, CadenceCase{-5, 0, false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so a minus sign is
      // spelled out: -5 becomes "minus5".
      auto n = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
      return "playcount" + n(info.param.playcount) + "_clearokay15_" +
             (info.param.clearokay15 == -100 ? std::string("absent") : n(info.param.clearokay15));
    });

// The event records that an ad was asked for, not that one appeared. A single frame after loading
// is too short for the interstitial to arrive, and the count of 5 still passes the cadence.
TEST(Cadence, EventIsLoggedAlsoWhenNoInterstitialHasLoaded) {
  testing_support::TestWorld w(play_test::millisecondWorld());
  w->prefs().setInt("Playcount", 4);
  w.loadJson("stage", play_test::stageScene({}));
  w.frames(1);  // the interstitial is still loading
  w->sendMessage(nullptr, object(w.engine(), "FallZone"), "tamazero", true);
  w.frames(451);
  EXPECT_EQ(play_test::adshowEvents(w.engine()), 1u);
  EXPECT_TRUE(object(w.engine(), "gameover").activeSelf());
}

// Neither ending blocks the other, and neither changes the play count: it stays at 10, a multiple
// of 5, so each ending asks once and the totals are 2.
TEST(Cadence, ClearAfterGameOverShowsBothScreensAndAsksTwiceWithTheSamePlayCount) {
  Play p(9);  // play count 10
  p.gameOver();
  p.clearAll();
  EXPECT_TRUE(object(p.e(), "gameover").activeSelf());
  EXPECT_TRUE(object(p.e(), "gameclear").activeSelf());
  EXPECT_EQ(play_test::interstitialShows(p.e()), 2u);
  EXPECT_EQ(play_test::adshowEvents(p.e()), 2u);
}

// The manager flag matters only with tagged set, because the behaviour is attached to the tagged
// object.
struct MissingAds {
  const char* what;
  bool tagged;
  bool manager;
};

class WithoutAdsManager : public ::testing::TestWithParam<MissingAds> {};

// Covers an absent tagged object, a tagged object without the behaviour, and a complete manager
// for comparison. Both endings must complete in all three; only the complete manager logs an
// event.
TEST_P(WithoutAdsManager, ClearAndGameOverCompleteWithNoInterstitialAndNoEvent) {
  const MissingAds& m = GetParam();
  play_test::StageOptions o;
  o.adsManager = false;
  nlohmann::json scene = play_test::stageScene(o);
  if (m.tagged) {
    nlohmann::json ads = {{"id", 90}, {"name", "ADmanager"}, {"tag", "ADmanagertag"}};
    if (m.manager) ads["behaviours"] = {{{"class", "ADmanager"}}};
    scene["objects"].push_back(ads);
  }
  // Play count 5 passes the cadence, so the ads manager is looked for.
  {
    // Each ending gets a world of its own, so the flags, confetti and events of one cannot count
    // towards the other. The scene itself is shared.
    testing_support::TestWorld w(play_test::millisecondWorld());
    w->prefs().setInt("Playcount", 4);
    w.loadJson("stage", scene);
    w.frames(600);
    w->sendMessage(nullptr, object(w.engine(), "FallZone"), "tamazero", true);
    w.frames(451);
    EXPECT_TRUE(object(w.engine(), "gameover").activeSelf());
    // The screen alone could be switched on by a sequence that then stops; this flag also has to
    // reach 1, as it does after a normal game over.
    EXPECT_EQ(controller(w.engine()).gameoverhyouzi, 1);
    EXPECT_EQ(play_test::adshowEvents(w.engine()), m.manager ? 1u : 0u);
  }
  {
    testing_support::TestWorld w(play_test::millisecondWorld());
    w->prefs().setInt("Playcount", 4);
    w.loadJson("stage", scene);
    w.frames(600);
    game::StageController& c = controller(w.engine());
    for (size_t k = 1; k <= c.cubes.size(); ++k) {
      engine::GameObject* body = w->createObject("body");
      body->setTag("fall" + std::to_string(k));
      c.onTriggerEnter(*body->addComponent<engine::Text>());
    }
    w.frames(800);
    EXPECT_EQ(c.clearhyouzi, 1);
    EXPECT_EQ(play_test::countTagged(w.engine(), "confetti"), 1u);
    EXPECT_TRUE(object(w.engine(), "gameclear").activeSelf());
    EXPECT_EQ(play_test::adshowEvents(w.engine()), m.manager ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutAdsManager,
                         ::testing::Values(MissingAds{"no_tagged_object", false, false},
                                           MissingAds{"tagged_object_without_manager", true, false},
                                           MissingAds{"manager_present", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
