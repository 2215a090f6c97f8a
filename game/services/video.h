// The rewarded-video manager on the persistent object "video": shows the
// application's rewarded video for a continue (game-over screen) or for 50
// skin points (clear screen), grants the reward when the video is closed,
// and keeps a video requested.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
class AdNetwork;
}

namespace game {

class video : public engine::Behaviour {
 public:
  static engine::Handle<video> instance;
  std::string ios_Reward;
  std::string Android_Reward;
  int rewardget = 0;
  int skinpoint = 0;
  int skinpoint2 = 0;
  engine::Handle<engine::Text> skintext;
  engine::Handle<engine::GameObject> pointwaku;
  engine::Handle<engine::Button> pointbtn;
  int continuescore = 0;
  int pointgettouch = 0;
  int continuetouch = 0;
  engine::Handle<engine::Text> Text1;
  int continueon = 0;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void RequestRewardBasedVideo();
  /// Skin-point button: starts a video only when one has loaded.
  void pushAds();
  /// Continue button: asks the video to show, loaded or not.
  void continueads();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoRewardedClosed();
  void HandleRewardBasedVideoRewardedFailed();
  /// Waits 30 s, then requests again once the network is reachable.
  engine::Routine _waitConnectReward();

  /// True while the skin-point count-up runs.
  bool countingUp() const { return pointup == 1; }

 private:
  void subscribeHandlers();

  engine::sdk::AdNetwork* rewardBasedVideo = nullptr;
  bool rewardBasedEventHandlersSet = false;
  engine::Handle<engine::GameObject> parent;
  float timeleft = 0;
  float point = 0;
  int pointup = 0;
};

}  // namespace game
