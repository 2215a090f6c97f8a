/*
 * Handles the button presses that leave or replay a stage. The two scene loaders take the active
 * scene's name at start and parse it at the press, so their start step must run first. The play
 * count correction is a separate behaviour that touches only the preference store, and the last
 * class merely reveals objects.
 */
#include "game/progress/ResultButtons.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/SceneNames.h"

namespace game {

void ScenetoshotNext::onStart() { SceneName = engine().activeSceneName(); }

void ScenetoshotNext::toNext() {
  // Next ignores the page lock: the following stage loads even on a locked page.
  const int stage = stageNumberOf(SceneName);
  // The number 0 from an unrecognised name fails the lower bound. "shot15" loads "shot16",
  // although that stage belongs to the next page.
  if (stage >= 1 && stage < kLastStage) engine().loadScene(stageSceneName(stage + 1));
}

void ScenetoshotRetry::onStart() { SceneName = engine().activeSceneName(); }

void ScenetoshotRetry::toRetry() {
  if (const int stage = stageNumberOf(SceneName)) engine().loadScene(stageSceneName(stage));
}

void retryplaycount::retlycount() {
  engine::Prefs& prefs = engine().prefs();
  // Unsigned subtraction makes the lowest int wrap instead of overflowing. With nothing stored, 0
  // becomes −1.
  playcount = static_cast<int>(static_cast<uint32_t>(prefs.getInt("Playcount", 0)) - 1u);
  prefs.setInt("Playcount", playcount);
}

// Neither handler hides the other's object, so both can end up active.
void toNEXT_RETRY::next() { NEXT->setActive(true); }
void toNEXT_RETRY::retry() { RETRY->setActive(true); }

namespace {

engine::Registrar reg([](engine::Registry& r) {
  r.add<ScenetoshotNext>("ScenetoshotNext")
      .field("SceneName", &ScenetoshotNext::SceneName)
      .method("toNext", &ScenetoshotNext::toNext);
  r.add<ScenetoshotRetry>("ScenetoshotRetry")
      .field("SceneName", &ScenetoshotRetry::SceneName)
      .method("toRetry", &ScenetoshotRetry::toRetry);
  r.add<retryplaycount>("retryplaycount").method("retlycount", &retryplaycount::retlycount);
  r.add<toNEXT_RETRY>("toNEXT_RETRY")
      .field("NEXT", &toNEXT_RETRY::NEXT)
      .field("RETRY", &toNEXT_RETRY::RETRY)
      .method("next", &toNEXT_RETRY::next)
      .method("retry", &toNEXT_RETRY::retry);
});

}  // namespace
}  // namespace game
