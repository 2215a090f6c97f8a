// The screen behaviours that drive the ads manager's banners, and two that
// nothing shows: `AD_bannar` (game-over screen "gameover"), `ADlevel`
// (select screens), `AD_intersticial` and `adshow`.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AdNetwork.h"

namespace game {

class ADmanager;

/// The ads manager on the active object "ADmanager", or nullptr.
ADmanager* findADmanager(engine::Engine& engine);

class AD_bannar : public engine::Behaviour {
 public:
  void onStart() override;
  /// Hides the game-over banner (it destroys nothing).
  void destroy();
};

class ADlevel : public engine::Behaviour {
 public:
  void onStart() override;
  void bannerhide();
};

class AD_intersticial : public engine::Behaviour {
 public:
  std::string Android_Banner;
  std::string Android_Interstitial;
  std::string ios_Banner;
  std::string ios_Interstitial;
  static std::shared_ptr<engine::sdk::InterstitialAd> interstitial;

  void onStart() override;
  void RequestInterstitial();
  void interstitialshow() {}

 private:
  engine::sdk::AdRequest request;
  bool is_close_interstitial = false;
};

class adshow : public engine::Behaviour {
 public:
  void adbannershow() {}
};

}  // namespace game
