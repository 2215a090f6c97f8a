/*
 * Passes an interstitial request to the ads manager and logs it as a content selection.
 */
#include "game/play/PlayServices.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/sdk/Services.h"
#include "game/services/ADmanager.h"

namespace game {

void requestInterstitial(engine::Engine& engine, engine::GameObject* adsObject) {
  if (!adsObject) return;
  ADmanager* ads = adsObject->getComponent<ADmanager>();
  if (!ads) return;
  try {
    // Must come before the event, so that a std::exception thrown here skips the log entry; other
    // exception types pass to the caller.
    ads->interstitialshow();
  } catch (const std::exception&) {
    return;  // the ads manager failed: no interstitial, no event
  }
  using engine::sdk::Analytics;
  engine::sdk::analytics(engine).logEvent(
      Analytics::kEventSelectContent,
      {{Analytics::kParameterContentType, "Adshow"}, {Analytics::kParameterItemId, "interstitial"}});
}

}  // namespace game
