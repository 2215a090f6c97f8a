// Turns SDL's mouse and touch events into the engine's pointer: positions in
// window points with y growing upward, the primary button (the left mouse
// button, or the first finger down) and the touch count. Mouse events that
// SDL makes up from touches are ignored, so a finger counts once.
#pragma once
#include <cstdint>
#include <set>

#include "app/runner/InputScript.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace topple {

/// A pointer change in window points, y up.
struct PointerChange {
  enum Kind { None, Down, Up, Move } kind = None;
  float x = 0, y = 0;
};

class PointerFeed {
 public:
  /// What `ev` means for the pointer on a window of `w` × `h` points.
  PointerChange translate(const SDL_Event& ev, int w, int h);
  /// Fingers on the screen now.
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  /// Hands a change to the engine's input.
  static void deliver(const PointerChange& c, engine::Input& input);
  /// An input script's pointer event as a change (both in window points, y up).
  static PointerChange fromScript(const ScriptPointer& p);

 private:
  std::set<int64_t> fingers_;
  int64_t primary_ = -1;
};

}  // namespace topple
