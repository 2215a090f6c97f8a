#include "game/play/scorecamera.h"

namespace game {

void scorecamera::onStart() {}
void scorecamera::onFrame() {}
void scorecamera::showScore() {}

}  // namespace game
