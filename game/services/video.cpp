/*
 * Runs rewarded videos from loading to payout on one persistent object. The start step requests a
 * video, and a button call shows it and notes whether it was for points or for a continue. The
 * network's reward event only sets a flag; the closed event then pays out, clears the flags and
 * requests the next video. Points are saved at once and merely counted up on screen by the frame
 * step, while a continue restores the score and the camera. A failed load starts a timed retry.
 */
#include "game/services/video.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Services.h"
#include "game/play/ObservationCamera.h"
#include "game/play/scorecamera.h"
#include "game/services/AdScreens.h"
#include "game/services/SoundManager.h"
#include "topple/BuildSettings.h"

namespace game {

namespace {
constexpr int kRewardSound = 1;
constexpr int kRewardPoints = 50;
constexpr int kCountUpSteps = 50;
constexpr float kCountUpStep = 0.03f;
constexpr double kRetrySeconds = 30;

void logVideoAd(engine::Engine& e, const char* item) {
  using engine::sdk::Analytics;
  // Both buttons log the same content type, and the item id tells them apart.
  engine::sdk::analytics(e).logEvent(Analytics::kEventSelectContent,
                                     {{Analytics::kParameterContentType, "VideoAd"}, {Analytics::kParameterItemId, item}});
}
}  // namespace

engine::Handle<video> video::instance;

void video::onCreate() {
  // The test against `this` keeps the registered object from removing itself.
  if (video* v = instance.get(); v && v != this && !v->gameObject().destroyed())
    engine().destroy(&gameObject());  // a later copy removes itself
  else
    instance = this;
  engine().dontDestroyOnLoad(gameObject());
}

void video::onStart() {
  // The adapter is set up before the first request goes out.
  engine::sdk::adNetwork(engine()).initializeAdapter();
  RequestRewardBasedVideo();
}

void video::subscribeHandlers() {
  auto& net = engine::sdk::adNetwork(engine());
  net.onRewardEarned(*this, [this] { HandleRewardBasedVideoRewarded(); });
  net.onRewardedVideoClosed(*this, [this] { HandleRewardBasedVideoRewardedClosed(); });
  net.onRewardedVideoFailedToLoad(*this, [this] { HandleRewardBasedVideoRewardedFailed(); });
  rewardBasedEventHandlersSet = true;
}

void video::RequestRewardBasedVideo() {
  rewardBasedVideo = &engine::sdk::adNetwork(engine());
  rewardBasedVideo->loadRewardedVideo(engine::sdk::AdRequest{}, topple::settings::rewardedUnit);
  // This method runs again after every closed video and every retry, so the flag keeps the
  // handlers from being registered more than once.
  if (!rewardBasedEventHandlersSet) subscribeHandlers();
}

void video::onFrame() {
  if (!rewardBasedEventHandlersSet) subscribeHandlers();
  if (pointup != 1) return;
  if (!skintext) {
    // The clear screen is gone (its scene was left): nothing to count on.
    // The points were saved when the reward was granted.
    pointup = 0;
    return;
  }
  // At 60 frames a second, 0.03 drops to about 0.013 and then below zero, so a step takes two
  // frames and 50 steps take about 1.7 seconds. No frame makes more than one step.
  timeleft -= engine().clock().deltaTime();
  if (timeleft > 0) return;
  timeleft = kCountUpStep;  // the overshoot is dropped
  point += 1;
  skinpoint2 += 1;
  skintext->text = std::to_string(skinpoint2);
  if (point == kCountUpSteps) pointup = 0;
}

void video::pushAds() {
  auto& net = engine::sdk::adNetwork(engine());
  // With no video ready nothing is shown and no flag is set, so the press has no effect.
  if (!net.isRewardedVideoLoaded()) return;
  net.showRewardedVideo();
  skinpoint = engine().prefs().getInt("skinpoint", 0);
  // The displayed count starts from the saved one: with 120 saved, the text runs from 121 to 170.
  skinpoint2 = engine().prefs().getInt("skinpoint", 0);
  skintext = &engine::need(engine::need(engine().find("skintextclear")).getComponent<engine::Text>());
  pointgettouch = 1;
  logVideoAd(engine(), "pointget");
}

void video::continueads() {
  engine::sdk::adNetwork(engine()).showRewardedVideo();
  continuetouch = 1;
  logVideoAd(engine(), "continue");
}

// Nothing is granted yet. The closed handler reads this flag, so the reward event has to come
// before the closed event.
void video::HandleRewardBasedVideoRewarded() { rewardget = 1; }

void video::HandleRewardBasedVideoRewardedClosed() {
  engine::Engine& e = engine();
  // The point branch is tested first, so a continue is considered only when no point video is
  // pending. A video closed without a reward skips both grants and goes straight to the clearing
  // below.
  if (pointgettouch == 1) {
    if (rewardget == 1) {
      // Everything the grant touches is looked up first, so that it is made
      // whole or not at all.
      SoundManager* sound = SoundManager::Instance();
      engine::GameObject* btnObj = e.find("gameclear/Panel1/CLEAR/point");
      engine::Button* btn = btnObj ? btnObj->getComponent<engine::Button>() : nullptr;
      if (sound && btn) {
        point = 0;
        pointup = 1;
        // The saved value is read afresh instead of using the one from `pushAds`, so a change made
        // in between is kept. A saved 120 becomes 170.
        skinpoint = e.prefs().getInt("skinpoint", 0) + kRewardPoints;
        e.prefs().setInt("skinpoint", skinpoint);
        sound->PlaySE(kRewardSound);
        pointbtn = btn;
        // Blocks another press on this screen once the points are granted.
        btn->interactable = false;
      }
    }
  } else if (continuetouch == 1 && rewardget == 1) {
    // Each lookup passes a null on to the next, so one test at the end covers the whole chain.
    engine::GameObject* launcherObj = e.find("scorecamera");
    scorecamera* launcher = launcherObj ? launcherObj->getComponent<scorecamera>() : nullptr;
    engine::Text* scoreText = launcher ? launcher->scoreText.get() : nullptr;
    engine::GameObject* axis = e.find("CameraAxis");
    ObservationCamera* orbit = axis ? axis->getComponent<ObservationCamera>() : nullptr;
    engine::GameObject* over = e.find("gameover");
    AD_bannar* banner = over ? over->getComponent<AD_bannar>() : nullptr;
    if (scoreText && orbit && banner) {
      launcher->score = launcher->initialscore;
      scoreText->text = std::to_string(launcher->score);
      orbit->setEnabled(true);
      // The banner component was fetched above, before its object is hidden here.
      over->setActive(false);
      banner->destroy();
      continueon = 1;
    }
  }
  // Whatever happened above, the flags are cleared and the next video is
  // requested, so one missing object never ends rewarded videos for the run.
  rewardget = 0;
  // Left at 1, this would send the next continue video into the point branch.
  pointgettouch = 0;
  continuetouch = 0;
  RequestRewardBasedVideo();
}

void video::HandleRewardBasedVideoRewardedFailed() { startRoutine(_waitConnectReward()); }

engine::Routine video::_waitConnectReward() {
  for (;;) {
    // The wait comes before the check, so even with a connection the retry is 30 seconds away.
    // Offline for 70 seconds, the checks at 30 and 60 fail and the one at 90 makes the request.
    co_await engine::waitSeconds(kRetrySeconds);
    if (engine().platform().reachability() != engine::Reachability::None) {
      RequestRewardBasedVideo();
      // One request ends the routine; if that load fails too, the failure handler starts a new
      // one.
      co_return;
    }
  }
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<video>("video")
      .field("ios_Reward", &video::ios_Reward)
      .field("Android_Reward", &video::Android_Reward)
      .field("rewardget", &video::rewardget)
      .field("skinpoint", &video::skinpoint)
      .field("skinpoint2", &video::skinpoint2)
      .field("skintext", &video::skintext)
      .field("pointwaku", &video::pointwaku)
      .field("pointbtn", &video::pointbtn)
      .field("continuescore", &video::continuescore)
      .field("pointgettouch", &video::pointgettouch)
      .field("continuetouch", &video::continuetouch)
      .field("Text1", &video::Text1)
      .field("continueon", &video::continueon)
      .method("RequestRewardBasedVideo", &video::RequestRewardBasedVideo)
      .method("pushAds", &video::pushAds)
      .method("continueads", &video::continueads)
      .method("HandleRewardBasedVideoRewarded", &video::HandleRewardBasedVideoRewarded)
      .method("HandleRewardBasedVideoRewardedClosed", &video::HandleRewardBasedVideoRewardedClosed)
      .method("HandleRewardBasedVideoRewardedFailed", &video::HandleRewardBasedVideoRewardedFailed)
      .statics([] { video::instance.reset(); });
});

}  // namespace game
