/*
 * Each banner passes through the same stages: a request builds a view in a static slot and starts
 * its load, show and hide act on whatever view the slot holds, and destroy empties the slot again.
 * The level and game-over banners are requested hidden at creation, whereas the top banner waits
 * for a call to RequestBanner. The interstitial works as a relay: showing one at once puts its
 * successor in the member, so a close event normally concerns an ad that is no longer current and
 * is matched by id.
 */
#include "game/services/ADmanager.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/sdk/Services.h"
#include "topple/BuildSettings.h"

namespace game {

using engine::sdk::AdPosition;
using engine::sdk::AdSize;
using engine::sdk::BannerView;
using engine::sdk::InterstitialAd;

std::shared_ptr<BannerView> ADmanager::bannerViewsyoki;
std::shared_ptr<BannerView> ADmanager::bannerViewlevel;
std::shared_ptr<BannerView> ADmanager::bannerViewover;

// The ad network is initialised before the first request goes out. The object is kept across scene
// loads, so the screens of later scenes find this same manager and its preloaded ads.
void ADmanager::onCreate() {
  auto& net = engine::sdk::adNetwork(engine());
  net.initializeAdapter();
  net.initialize(topple::settings::adAppId);
  engine().dontDestroyOnLoad(gameObject());
  RequestBannerlevel();
  RequestBannerover();
  RequestInterstitial();
}

void ADmanager::RequestBannerlevel() {
  bannerViewlevel = std::make_shared<BannerView>(engine::sdk::adNetwork(engine()), Android_Bannerlevel,
                                                 AdSize::banner(), AdPosition::Bottom);
  requestlevel = engine::sdk::AdRequest{};
  bannerViewlevel->loadAd(requestlevel);
  // Hidden straight after the load starts, so the banner stays out of sight until showbannerlevel
  // is called.
  bannerViewlevel->hide();
}

void ADmanager::RequestBannerover() {
  bannerViewover = std::make_shared<BannerView>(engine::sdk::adNetwork(engine()), Android_Bannerover,
                                                AdSize::banner(), AdPosition::Bottom);
  engine::sdk::AdRequest req;
  bannerViewover->loadAd(req);
  bannerViewover->hide();
}

// Unlike the other two banner requests, this one does not hide its view, and it places the banner
// at the top instead of the bottom.
void ADmanager::RequestBanner() {
  bannerViewsyoki = std::make_shared<BannerView>(engine::sdk::adNetwork(engine()), Android_Banner,
                                                 AdSize::banner(), AdPosition::Top);
  request = engine::sdk::AdRequest{};
  bannerViewsyoki->loadAd(request);
}

void ADmanager::RequestInterstitial() {
  // The previous interstitial is not destroyed here: it may still be on screen.
  interstitial = std::make_shared<InterstitialAd>(engine::sdk::adNetwork(engine()), topple::settings::interstitialUnit);
  interstitialrequest = engine::sdk::AdRequest{};
  interstitial->loadAd(interstitialrequest);
  // Every new interstitial needs its own subscription, because the handler belongs to the ad
  // object and not to the member that holds it.
  interstitial->onAdClosed(*this, [this](engine::sdk::AdId sender) { HandleInterstitialClosed(sender); });
}

void ADmanager::interstitialshow() {
  if (interstitial) interstitial->show();
  // Must follow the show: the request overwrites the member, so in the other order the new ad
  // would be shown instead of the one already loading.
  RequestInterstitial();
}

void ADmanager::HandleInterstitialClosed(engine::sdk::AdId sender) {
  if (!interstitial) return;
  // Suppose ad 1 is shown and ad 2 becomes current. Closing ad 1 gives sender 1, which differs
  // from 2, so only ad 1 is destroyed, by id through the network. Had ad 1 still been current, it
  // would be destroyed here and a new one requested.
  if (interstitial->id() == sender) {
    // The current one was closed (it was shown without a request after it): replace it.
    interstitial->destroy();
    RequestInterstitial();
    return;
  }
  // The usual case: the closed one was replaced at its show by the one now
  // loading, which is kept for the next show.
  engine::sdk::adNetwork(engine()).destroyInterstitial(sender);
}

// A slot without a view (never requested, or destroyed) shows and hides nothing.
void ADmanager::showbannerover() {
  if (bannerViewover) bannerViewover->show();
}
void ADmanager::hidebannerover() {
  if (bannerViewover) bannerViewover->hide();
}
void ADmanager::showbannerlevel() {
  if (bannerViewlevel) bannerViewlevel->show();
}
void ADmanager::hidebannerlevel() {
  if (bannerViewlevel) bannerViewlevel->hide();
}
void ADmanager::showbannersyoki() {
  if (bannerViewsyoki) bannerViewsyoki->show();
}

namespace {
// Takes the slot by reference so that the reset clears the static member itself. After that, show
// and hide skip the slot and a second destroy does nothing, until a new request fills it.
void destroySlot(std::shared_ptr<BannerView>& slot) {
  if (!slot) return;
  slot->destroy();
  slot.reset();
}
}  // namespace

void ADmanager::destroybannersyoki() { destroySlot(bannerViewsyoki); }
void ADmanager::destroybannerlevel() { destroySlot(bannerViewlevel); }
void ADmanager::destroybannerover() { destroySlot(bannerViewover); }

static engine::Registrar reg([](engine::Registry& r) {
  r.add<ADmanager>("ADmanager")
      .field("Android_Banner", &ADmanager::Android_Banner)
      .field("Android_Bannerlevel", &ADmanager::Android_Bannerlevel)
      .field("Android_Bannerover", &ADmanager::Android_Bannerover)
      .field("ios_Banner", &ADmanager::ios_Banner)
      .field("ios_Bannerlevel", &ADmanager::ios_Bannerlevel)
      .field("ios_Bannerover", &ADmanager::ios_Bannerover)
      .field("ipad_Bannersyoki", &ADmanager::ipad_Bannersyoki)
      .field("ipad_Bannerlevel", &ADmanager::ipad_Bannerlevel)
      .field("ipad_Bannerover", &ADmanager::ipad_Bannerover)
      .field("ios_Interstitial", &ADmanager::ios_Interstitial)
      .method("RequestBannerlevel", &ADmanager::RequestBannerlevel)
      .method("RequestBannerover", &ADmanager::RequestBannerover)
      .method("RequestBanner", &ADmanager::RequestBanner)
      .method("RequestInterstitial", &ADmanager::RequestInterstitial)
      .method("interstitialshow", &ADmanager::interstitialshow)
      .method("showbannerover", &ADmanager::showbannerover)
      .method("hidebannerover", &ADmanager::hidebannerover)
      .method("showbannerlevel", &ADmanager::showbannerlevel)
      .method("hidebannerlevel", &ADmanager::hidebannerlevel)
      .method("showbannersyoki", &ADmanager::showbannersyoki)
      .method("destroybannersyoki", &ADmanager::destroybannersyoki)
      .method("destroybannerlevel", &ADmanager::destroybannerlevel)
      .method("destroybannerover", &ADmanager::destroybannerover)
      .statics([] {
        // Static slots do not go away with an instance, so they are cleared separately. This only
        // drops the references and calls no destroy on the views.
        ADmanager::bannerViewsyoki.reset();
        ADmanager::bannerViewlevel.reset();
        ADmanager::bannerViewover.reset();
      });
});

}  // namespace game
