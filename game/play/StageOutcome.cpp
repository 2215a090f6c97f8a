/*
 * Reduces the stage controller's two flags to one value, read afresh from the scene at each call,
 * and turns such a value into fixed text.
 */
#include "game/play/StageOutcome.h"

#include "engine/core/Engine.h"
#include "game/play/StageController.h"

namespace game {

StageOutcome stageOutcome(const engine::Engine& engine) {
  const StageController* stage = engine.findObjectOfType<StageController>();
  if (!stage) return StageOutcome::NoStage;
  // Tested before the game-over flag, so a stage with both flags set counts as cleared.
  if (stage->clearhyouzi != 0) return StageOutcome::Cleared;
  if (stage->gameoverhyouzi != 0) return StageOutcome::Lost;
  return StageOutcome::InPlay;
}

const char* stageOutcomeText(StageOutcome outcome) {
  switch (outcome) {
    case StageOutcome::NoStage: return "no stage";
    case StageOutcome::InPlay: return "still in play";
    case StageOutcome::Cleared: return "cleared";
    case StageOutcome::Lost: return "lost";
  }
  return "";
}

}  // namespace game
