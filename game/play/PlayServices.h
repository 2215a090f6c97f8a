// What stage play uses of the session services: the ads manager's
// interstitial with its analytics event.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Engine;
}

namespace game {

/// Asks the ads manager on `adsObject` to show its interstitial and logs the
/// content-selection event "Adshow" / "interstitial". With no such object or
/// manager, or when the manager's call fails, nothing is shown and nothing
/// is logged, and the caller goes on.
void requestInterstitial(engine::Engine& engine, engine::GameObject* adsObject);

}  // namespace game
