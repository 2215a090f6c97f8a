/*
 * These behaviours turn the start of a screen into a call on the ads manager, and their hide
 * methods undo it. They keep no banner of their own: the views stay in the manager's slots, so a
 * hidden banner can be shown again without a new load. AD_intersticial stands apart, loading an
 * interstitial into its own slot without going through the manager.
 */
#include "game/services/AdScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/sdk/Services.h"
#include "game/services/ADmanager.h"
#include "topple/BuildSettings.h"

namespace game {

// Separate from the ADmanager member of the same name: a load into this slot leaves the manager's
// current interstitial as it is.
std::shared_ptr<engine::sdk::InterstitialAd> AD_intersticial::interstitial;

// Without the ads manager (a scene started on its own) the screens do nothing further.
ADmanager* findADmanager(engine::Engine& e) {
  // Looked up afresh on each call, so no behaviour here holds a pointer to the manager between
  // calls.
  engine::GameObject* o = e.find("ADmanager");
  return o ? o->getComponent<ADmanager>() : nullptr;
}

void AD_bannar::onStart() {
  if (ADmanager* m = findADmanager(engine())) m->showbannerover();
}

void AD_bannar::destroy() {
  if (ADmanager* m = findADmanager(engine())) m->hidebannerover();
}

void ADlevel::onStart() {
  if (ADmanager* m = findADmanager(engine())) m->showbannerlevel();
}

void ADlevel::bannerhide() {
  if (ADmanager* m = findADmanager(engine())) m->hidebannerlevel();
}

// Each start makes a new request and puts the result in the shared static slot, even when the slot
// is already filled.
void AD_intersticial::onStart() { RequestInterstitial(); }

void AD_intersticial::RequestInterstitial() {
  // An earlier one in the slot is not destroyed; no closed handler is subscribed.
  interstitial = std::make_shared<engine::sdk::InterstitialAd>(engine::sdk::adNetwork(engine()),
                                                               topple::settings::interstitialUnit);
  request = engine::sdk::AdRequest{};
  interstitial->loadAd(request);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<AD_bannar>("AD_bannar").method("destroy", &AD_bannar::destroy);
  r.add<ADlevel>("ADlevel").method("bannerhide", &ADlevel::bannerhide);
  r.add<AD_intersticial>("AD_intersticial")
      .field("Android_Banner", &AD_intersticial::Android_Banner)
      .field("Android_Interstitial", &AD_intersticial::Android_Interstitial)
      .field("ios_Banner", &AD_intersticial::ios_Banner)
      .field("ios_Interstitial", &AD_intersticial::ios_Interstitial)
      .method("RequestInterstitial", &AD_intersticial::RequestInterstitial)
      .method("interstitialshow", &AD_intersticial::interstitialshow)
      .statics([] { AD_intersticial::interstitial.reset(); });
  r.add<adshow>("adshow").method("adbannershow", &adshow::adbannershow);
});

}  // namespace game
