// The rewarded-video manager: the continue and the skin-point reward granted
// by a watched video, nothing granted by an early close, the closed handler
// that always clears its flags and requests the next video, the count-up,
// and the retry after a failed load.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/play/ObservationCamera.h"
#include "game/play/scorecamera.h"
#include "game/services/SoundManager.h"
#include "game/services/video.h"
#include "services_scenes.h"
#include "topple/BuildSettings.h"

using engine::sdk::AdShowing;
using engine::sdk::LocalAdSettings;
using game::video;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;
using namespace services_test;

namespace {

// These lookup helpers dereference what they find without a null check, so a test that leaves an
// object out of its scene has to call findPath and check the result first.
video& manager(TestWorld& w) { return *w->find("video")->getComponent<video>(); }
game::scorecamera& launcher(TestWorld& w) { return *w->findPath("scorecamera")->getComponent<game::scorecamera>(); }
game::ObservationCamera& orbit(TestWorld& w) { return *w->findPath("CameraAxis")->getComponent<game::ObservationCamera>(); }
engine::GameObject& gameover(TestWorld& w) { return *w->findPath("gameover"); }
engine::Button& pointButton(TestWorld& w) { return *w->findPath("gameclear/Panel1/CLEAR/point")->getComponent<engine::Button>(); }
engine::Text& skinText(TestWorld& w) { return *w->findPath("gameclear/Panel1/CLEAR/skintextclear")->getComponent<engine::Text>(); }

/// Number of content-selection events logged with these values.
size_t videoEvents(TestWorld& w, const std::string& item) {
  size_t n = 0;
  // An event counts when it has exactly two parameters in this order: the content type "VideoAd",
  // then the item, which is "continue" or "pointget" in these tests.
  for (const auto& e : w->system<engine::sdk::AnalyticsLog>()->events())
    if (e.name == "select_content" && e.params.size() == 2 && e.params[0].value == "VideoAd" &&
        e.params[1].value == item)
      ++n;
  return n;
}

/// The first scene, then a stage scene, with a video loaded.
void bootToStage(TestWorld& w, StageLayout layout = {}, LocalAdSettings ads_ = {true, 500}) {
  // The ad settings go in before the first scene loads, because the manager requests its first
  // video during that start-up. The second setting is the load delay in milliseconds.
  ads(w, ads_);
  w->addSystem<engine::sdk::AnalyticsLog>(w.engine());
  Scene title;
  addServices(title);
  load(w, "title", title.doc());
  w.frames(1);
  Scene stage;
  addStage(stage, 3, layout);
  load(w, "shot1", stage.doc());
  // At 60 fps, 40 frames are about 0.67 s, longer than the default delay of 500 ms, so the video
  // is ready. With a delay of 5000 it is still loading when this returns, and two tests rely on
  // that.
  w.frames(40);
}

/// Balls used up and the game-over screen shown.
void gameOver(TestWorld& w) {
  // Starting from 0 makes a granted continue visible, since it puts the count back to 3.
  launcher(w).score = 0;
  gameover(w).setActive(true);
  w.frames(1);
}

void clearScreen(TestWorld& w) {
  w->findPath("gameclear")->setActive(true);
  w.frames(1);
}

TEST(Video, OneInstancePerRunALaterCopyRemovesItself) {
  TestWorld w;
  bootToStage(w);
  video* first = &manager(w);
  // Loading the title again brings a second video object into a world where the first has survived
  // the scene changes. The copy has to go without replacing the instance pointer and without a
  // request of its own, so the load count stays at the one from start-up.
  Scene again;
  addServices(again, {false, true, false});
  load(w, "title", again.doc());
  w.frames(2);
  EXPECT_EQ(&manager(w), first);
  EXPECT_EQ(video::instance.get(), first);
  size_t copies = 0;
  for (auto* o : w->ordered())
    if (o->name() == "video") ++copies;
  EXPECT_EQ(copies, 1u);
  EXPECT_EQ(count(w, "video_load"), 1u);  // the copy requested nothing
}

TEST(Video, WatchedContinueRestoresBallsHidesGameOverAndRaisesTheFlag) {
  TestWorld w;
  bootToStage(w);
  gameOver(w);
  EXPECT_EQ(launcher(w).initialscore, 3);
  w->input().click("gameover/continue");
  w.frames(1);
  EXPECT_EQ(manager(w).continuetouch, 1);
  EXPECT_EQ(videoEvents(w, "continue"), 1u);
  EXPECT_EQ(ads(w).showing(), AdShowing::RewardedVideo);
  // The mark is taken after the show call, so the comparison below starts with the reward.
  size_t mark = ads(w).calls().size();
  ads(w).finishVideo(true);
  w.frames(1);
  EXPECT_EQ(launcher(w).score, 3);
  EXPECT_EQ(launcher(w).scoreText->text, "3");
  EXPECT_TRUE(orbit(w).enabled());
  EXPECT_FALSE(gameover(w).activeSelf());
  EXPECT_EQ(manager(w).continueon, 1);
  EXPECT_EQ(manager(w).continuetouch, 0);
  EXPECT_EQ(manager(w).rewardget, 0);
  // The order matters: the reward arrives before the close, the game-over banner is hidden with
  // its screen, and the request for the next video comes last.
  EXPECT_EQ(calls(w, mark), (std::vector<std::string>{
                                "video_reward:" + std::string(topple::settings::rewardedUnit),
                                "video_closed:" + std::string(topple::settings::rewardedUnit),
                                "banner_hide:banner-over",
                                "video_load:" + std::string(topple::settings::rewardedUnit),
                            }));
}

TEST(Video, ContinueSetsTheStartCountItNeverAddsToWhatIsLeft) {
  TestWorld w;
  bootToStage(w);
  gameOver(w);
  // With 2 balls left, setting the count gives 3 and adding to it would give 5, so this value
  // tells the two apart.
  launcher(w).score = 2;
  manager(w).continueads();
  ads(w).finishVideo(true);
  w.frames(1);
  EXPECT_EQ(launcher(w).score, 3);
}

TEST(Video, VideoClosedEarlyGrantsNothingAndRequestsTheNext) {
  TestWorld w;
  bootToStage(w);
  gameOver(w);
  manager(w).continueads();
  // Ending with false closes the video without a reward. The flag is cleared all the same, and a
  // second load follows the one from start-up.
  ads(w).finishVideo(false);
  w.frames(1);
  EXPECT_EQ(launcher(w).score, 0);
  EXPECT_FALSE(orbit(w).enabled());
  EXPECT_TRUE(gameover(w).activeSelf());
  EXPECT_EQ(manager(w).continueon, 0);
  EXPECT_EQ(manager(w).continuetouch, 0);
  EXPECT_EQ(count(w, "video_load"), 2u);
  EXPECT_EQ(count(w, "banner_hide"), 2u);  // only the two of start-up
}

TEST(Video, SkinPointRewardSavesFiftyAtOnceAndCountsUpInFiftySteps) {
  TestWorld w;
  bootToStage(w);
  // From a balance of 120 the reward stores 170 at once, while the text climbs from 120 one point
  // at a time.
  w->prefs().setInt("skinpoint", 120);
  clearScreen(w);
  w->input().click("gameclear/Panel1/CLEAR/point");
  w.frames(1);
  EXPECT_EQ(manager(w).pointgettouch, 1);
  EXPECT_EQ(manager(w).skinpoint2, 120);
  EXPECT_EQ(videoEvents(w, "pointget"), 1u);
  ads(w).finishVideo(true);
  w.frames(1);  // the close, and the count-up's first step in the same frame
  EXPECT_EQ(w->prefs().getInt("skinpoint"), 170);
  EXPECT_FALSE(pointButton(w).interactable);
  EXPECT_EQ(skinText(w).text, "121");
  // The reward sound: SE index 1 on the sound manager.
  auto* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  bool rewardSounding = false;
  // The effect may play on any of the sources, so one source with the right clip that is playing
  // is enough.
  for (auto& s : sound->effectSources()) rewardSounding |= s->clip.path == kEffects[1] && s->isPlaying();
  EXPECT_TRUE(rewardSounding);
  // One step every 0.03 s, at most one a frame: every second frame at 60 fps.
  EXPECT_EQ(w.runUntil([&] { return !manager(w).countingUp(); }, 500), 98);
  EXPECT_EQ(skinText(w).text, "170");
  EXPECT_EQ(manager(w).pointgettouch, 0);
  EXPECT_EQ(count(w, "video_load"), 2u);
  // The extra frames show that the count stops at the saved balance and does not run on.
  w.frames(10);
  EXPECT_EQ(skinText(w).text, "170");
}

TEST(Video, ASecondRewardCountsUpAgainFromTheBalanceItRead) {
  TestWorld w;
  bootToStage(w);
  clearScreen(w);
  // Both rounds use the same manager, so anything the first count-up left behind would show in the
  // second. The balance is unset at first and reads as 0, so the rounds end at 50 and 100.
  for (int round = 1; round <= 2; ++round) {
    w.frames(40);  // the next video has loaded
    pointButton(w).interactable = true;  // a later clear screen
    manager(w).pushAds();
    ads(w).finishVideo(true);
    w.frames(1);
    w.runUntil([&] { return !manager(w).countingUp(); }, 500);
    EXPECT_EQ(skinText(w).text, std::to_string(50 * round));
    EXPECT_EQ(w->prefs().getInt("skinpoint"), 50 * round);
  }
}

TEST(Video, CountUpEndsWhenItsTextIsGoneAndThePointsStaySaved) {
  TestWorld w;
  bootToStage(w);
  clearScreen(w);
  manager(w).pushAds();
  ads(w).finishVideo(true);
  // Ten frames are enough for about five of the 50 steps, so the count-up is still under way when
  // its scene is replaced.
  w.frames(10);
  EXPECT_TRUE(manager(w).countingUp());
  Scene next;
  addStage(next);
  load(w, "shot2", next.doc());  // the player left the clear screen
  w.frames(2);
  EXPECT_FALSE(manager(w).countingUp());
  EXPECT_EQ(w->prefs().getInt("skinpoint"), 50);
  // The count-up has to end quietly when the text is gone: no log entry may name the manager's
  // frame step.
  EXPECT_FALSE(w->log().contains("video.onFrame"));
}

TEST(Video, SkinVideoClosedEarlyLeavesTheButtonEnabledForAnotherTry) {
  TestWorld w;
  bootToStage(w);
  clearScreen(w);
  manager(w).pushAds();
  ads(w).finishVideo(false);
  w.frames(1);
  EXPECT_TRUE(pointButton(w).interactable);
  // The default of -1 tells a key that was never written from a saved 0.
  EXPECT_EQ(w->prefs().getInt("skinpoint", -1), -1);
  EXPECT_EQ(manager(w).pointgettouch, 0);
  // The next video needs its 500 ms to load, and pushAds shows nothing before that.
  w.frames(40);
  manager(w).pushAds();
  EXPECT_EQ(ads(w).showing(), AdShowing::RewardedVideo);
}

TEST(Video, PushAdsWithNothingLoadedDoesNothingAtAll) {
  TestWorld w;
  bootToStage(w, {}, {true, 5000});
  clearScreen(w);
  size_t mark = ads(w).calls().size();
  // About 0.7 s of the 5 s load have passed. pushAds checks for a loaded video before anything
  // else, so not even a show call reaches the network; continueads, in the next test, makes that
  // call regardless.
  manager(w).pushAds();
  EXPECT_TRUE(calls(w, mark).empty());
  EXPECT_EQ(manager(w).pointgettouch, 0);
  EXPECT_EQ(videoEvents(w, "pointget"), 0u);
}

TEST(Video, ContinueWithNothingLoadedThenAWatchedSkinVideoGrantsOnlySkinPoints) {
  TestWorld w;
  bootToStage(w, {}, {true, 5000});
  gameOver(w);
  manager(w).continueads();  // nothing loaded: nothing shows, yet the flag and the event
  EXPECT_EQ(calls(w).back(), "video_show:" + std::string(topple::settings::rewardedUnit));
  EXPECT_EQ(ads(w).showing(), AdShowing::None);
  EXPECT_EQ(manager(w).continuetouch, 1);
  EXPECT_EQ(videoEvents(w, "continue"), 1u);
  // The 5 s delay is 300 frames, and some 40 have already run. The flag from the continue that
  // showed nothing is still 1 when the skin video starts, so both flags are up when the reward
  // comes.
  w.frames(300);  // loaded now
  clearScreen(w);
  manager(w).pushAds();
  ads(w).finishVideo(true);
  w.frames(1);
  // With both flags up the skin reward wins and the balls stay at 0. The close clears both, so the
  // leftover continue cannot pay out on a later video.
  EXPECT_EQ(w->prefs().getInt("skinpoint"), 50);
  EXPECT_EQ(launcher(w).score, 0);
  EXPECT_EQ(manager(w).continueon, 0);
  EXPECT_EQ(manager(w).continuetouch, 0);
  EXPECT_EQ(manager(w).pointgettouch, 0);
}

// One case: the stage layout with a single part left out, and the name that part gives to the
// test.
struct MissingPart {
  const char* name;
  StageLayout layout;
};

class ContinueWithAMissingObject : public testing::TestWithParam<MissingPart> {};

TEST_P(ContinueWithAMissingObject, GrantsNothingClearsTheFlagsAndKeepsVideosComing) {
  TestWorld w;
  bootToStage(w, GetParam().layout);
  engine::GameObject* over = w->findPath("gameover");
  if (over) over->setActive(true);
  // The launcher helper would dereference null in the case without a launcher, so the path is
  // tested first.
  game::scorecamera* l = w->findPath("scorecamera") ? &launcher(w) : nullptr;
  if (l) l->score = 0;
  w.frames(1);
  manager(w).continueads();
  ads(w).finishVideo(true);
  w.frames(1);
  EXPECT_EQ(manager(w).continueon, 0);
  EXPECT_EQ(manager(w).continuetouch, 0);
  EXPECT_EQ(manager(w).rewardget, 0);
  // A continue is granted whole or not at all. Whichever object is missing, those that exist keep
  // their state: balls at 0, the game-over screen shown, the orbit camera disabled.
  if (l) {
    EXPECT_EQ(l->score, 0);
  }
  if (over) {
    EXPECT_TRUE(over->activeSelf());
  }
  if (auto* axis = w->findPath("CameraAxis")) {
    EXPECT_FALSE(axis->getComponent<game::ObservationCamera>()->enabled());
  }
  EXPECT_EQ(count(w, "video_load"), 2u);
  // The next video is there and works.
  w.frames(40);
  EXPECT_TRUE(ads(w).isRewardedVideoLoaded());
}

// GoogleTest builds the test names from these strings, so a new case needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Video, ContinueWithAMissingObject,
    testing::Values(MissingPart{"launcher", {.launcher = false}}, MissingPart{"scoreText", {.scoreText = false}},
                    MissingPart{"cameraAxis", {.cameraAxis = false}}, MissingPart{"gameover", {.gameover = false}}),
    [](const testing::TestParamInfo<MissingPart>& i) { return std::string(i.param.name); });

TEST(Video, SkinRewardWithoutItsButtonOrSoundManagerGrantsNothingButGoesOn) {
  for (bool noButton : {true, false}) {
    TestWorld w;
    if (noButton) {
      bootToStage(w, {.pointButton = false});
    } else {
      bootToStage(w);
      w->destroy(w->findPath("SoundManager"));
      w.frames(1);
    }
    clearScreen(w);
    manager(w).pushAds();
    // This proves that the video was armed as a skin video, so the missing points below come from
    // the absent object and not from a reward that was never due.
    ASSERT_EQ(manager(w).pointgettouch, 1);
    ads(w).finishVideo(true);
    w.frames(1);
    // Nothing is written even though only the button or the sound manager is missing, so both must
    // be found before the points are saved.
    EXPECT_EQ(w->prefs().getInt("skinpoint", -1), -1) << noButton;
    EXPECT_FALSE(manager(w).countingUp());
    EXPECT_EQ(manager(w).pointgettouch, 0);
    EXPECT_EQ(manager(w).rewardget, 0);
    EXPECT_EQ(count(w, "video_load"), 2u);
  }
}

TEST(Video, PushAdsWithoutTheSkinTextShowsTheVideoButArmsNothing) {
  TestWorld w;
  bootToStage(w, {.skinText = false});
  clearScreen(w);
  w->callMethod(manager(w), "pushAds");  // as the button would: the missing text ends the call
  // The video is shown before the skin text is needed, while the flag and the event come after it.
  EXPECT_EQ(ads(w).showing(), AdShowing::RewardedVideo);
  EXPECT_EQ(manager(w).pointgettouch, 0);
  EXPECT_EQ(videoEvents(w, "pointget"), 0u);
}

TEST(Video, FailedLoadIsRetriedThirtySecondsAfterTheNetworkIsBack) {
  TestWorldOptions o;
  o.platform.reachability = engine::Reachability::None;
  TestWorld w(std::move(o));
  ads(w, {false, 500});
  Scene title;
  addServices(title);
  load(w, "title", title.doc());
  // Requested at frame 0, failed at 0.5 s; the retry looks at 30.5 s, 60.5 s, ...
  w.frames(31);
  EXPECT_EQ(count(w, "video_failed"), 1u);
  // The load failed at frame 30 and the wait is 1800 frames, so the first look falls at frame
  // 1830, and this runs one frame past it. An unreachable network costs another full wait and
  // makes no request.
  w.frames(1830 - 31 + 1);  // past the first look, at 30.5 s: unreachable
  EXPECT_EQ(count(w, "video_load"), 1u);
  // The network's return triggers nothing by itself; the request waits for the next look.
  w->platform().setReachability(engine::Reachability::Mobile);
  w.frames(1800 - 1);  // 29.98 s later
  EXPECT_EQ(count(w, "video_load"), 1u);
  w.frames(1);  // 60.5 s
  EXPECT_EQ(count(w, "video_load"), 2u);
  // That load fails too and starts its own retry, which finds the network at once.
  w.frames(30 + 1800);
  EXPECT_EQ(count(w, "video_failed"), 2u);
  EXPECT_EQ(count(w, "video_load"), 3u);
}

TEST(Video, TheContinueButtonPulsesAndResetsItsScaleWhenPressed) {
  TestWorld w;
  bootToStage(w);
  gameOver(w);  // its start step ran in this frame, and the first pulse step
  engine::GameObject& button = *w->findPath("gameover/continue");
  w.frames(20);  // 21 shrinking steps in all
  // The pulse moves the scale by 0.0025 a step: 21 steps down from 1 give 0.9475, and the 41 steps
  // up that follow add 0.1025 and reach 1.05.
  EXPECT_NEAR(button.transform().localScale().x, 0.9475f, 1e-5);
  w.frames(41);
  EXPECT_NEAR(button.transform().localScale().x, 1.05f, 1e-5);
  w->input().click("gameover/continue");
  w.frames(1);
  EXPECT_EQ(manager(w).continuetouch, 1);
}

}  // namespace
