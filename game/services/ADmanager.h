// The ads manager on the persistent object "ADmanager" (tag "ADmanagertag"):
// starts the ad SDK, owns the three banner slots and the current
// interstitial, and shows and hides banners for the screens.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AdNetwork.h"

namespace game {

class ADmanager : public engine::Behaviour {
 public:
  std::string Android_Banner;
  std::string Android_Bannerlevel;
  std::string Android_Bannerover;
  std::string ios_Banner;
  std::string ios_Bannerlevel;
  std::string ios_Bannerover;
  std::string ipad_Bannersyoki;
  std::string ipad_Bannerlevel;
  std::string ipad_Bannerover;
  engine::sdk::AdRequest request;
  engine::sdk::AdRequest requestlevel;
  // Class-level banner slots: the views belong to no scene and live for the run.
  static std::shared_ptr<engine::sdk::BannerView> bannerViewsyoki;
  static std::shared_ptr<engine::sdk::BannerView> bannerViewlevel;
  static std::shared_ptr<engine::sdk::BannerView> bannerViewover;
  std::string ios_Interstitial;
  engine::sdk::AdRequest interstitialrequest;

  void onCreate() override;

  void RequestBannerlevel();
  void RequestBannerover();
  void RequestBanner();
  void RequestInterstitial();
  /// Shows the current interstitial (loaded or not) and at once requests the next.
  void interstitialshow();
  /// Closed event of an interstitial: destroys the one that was closed
  /// (`sender`); the current one, requested at that show, stays loading.
  void HandleInterstitialClosed(engine::sdk::AdId sender);
  void showbannerover();
  void hidebannerover();
  void showbannerlevel();
  void hidebannerlevel();
  void showbannersyoki();
  void destroybannersyoki();
  void destroybannerlevel();
  void destroybannerover();

  /// The current interstitial (for tests and tools); null before the creation step.
  const engine::sdk::InterstitialAd* currentInterstitial() const { return interstitial.get(); }

 private:
  bool is_close_interstitial = false;
  std::string adipad_syoki;
  std::string adipad_level;
  std::string adipad_over;
  int ipad = 0;
  std::shared_ptr<engine::sdk::InterstitialAd> interstitial;
};

}  // namespace game
