// How the stage on screen stands, read from its controller: for the headless
// runner's closing line and for tests.
#pragma once

namespace engine {
class Engine;
}

namespace game {

enum class StageOutcome {
  NoStage,  ///< no stage controller in the scene (a menu, the title)
  InPlay,   ///< neither cleared nor over
  Cleared,  ///< every cube has fallen
  Lost,     ///< the game over is on screen (a continue puts the stage back in play)
};

StageOutcome stageOutcome(const engine::Engine& engine);

/// "no stage", "still in play", "cleared", "lost".
const char* stageOutcomeText(StageOutcome outcome);

}  // namespace game
