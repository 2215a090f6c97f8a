#include "game/play/ObservationCamera.h"

namespace game {

void ObservationCamera::onFrame() {}

}  // namespace game
