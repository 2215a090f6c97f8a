/*
 * Folds queued events in order into one frame's state; hold, position and touch count persist
 * between frames.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::sample() {
  down_ = up_ = uiOwned_ = uiPress_ = false;
  // A press and release in one queue leave down and up true, held false.
  for (const Ev& e : queue_) {
    switch (e.kind) {
      case Ev::Down:
        down_ = held_ = true;
        pos_ = {e.x, e.y, 0};
        break;
      case Ev::Up:
        up_ = true;
        held_ = false;
        pos_ = {e.x, e.y, 0};
        break;
      case Ev::Move: pos_ = {e.x, e.y, 0}; break;
      case Ev::Touches: touches_ = e.n; break;
    }
  }
  queue_.clear();
  frameClicks_ = std::exchange(clicks_, {});
}

}  // namespace engine
