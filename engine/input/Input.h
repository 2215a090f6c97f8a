// The primary pointer and the touch count, sampled once per frame.
// Positions are in pixels with y growing upward from the bottom edge.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
 public:
  /// True in the frame in which the primary button went down / up.
  /// While the UI owns the pointer (see consumeByUi) these read false / 0.
  bool buttonDown() const { return down_ && !uiOwned_; }
  bool buttonUp() const { return up_ && !uiOwned_; }
  /// True while the primary button is held.
  bool button() const { return held_ && !uiOwned_; }
  /// Pointer position in pixels, y up; z is 0.
  Vec3 pointer() const { return pos_; }
  int touchCount() const { return uiOwned_ ? 0 : touches_; }

  /// The UI phase calls this when this frame's pointer state belongs to a
  /// scroll-view gesture (a press that began on a scroll view, up to its
  /// release): the scene then sees no press, release, hold or touch this frame.
  /// Cleared by the next sample().
  void consumeByUi() { uiOwned_ = true; }
  bool consumedByUi() const { return uiOwned_; }
  /// The UI phase calls this in every frame of a press that began on a button,
  /// up to its release. The scene still sees that press and release (a quick
  /// tap on a button still counts as a tap), but nothing should start a drag
  /// of the 3D view from it. Cleared by the next sample().
  void markPressOnUi() { uiPress_ = true; }
  bool pressBeganOnUi() const { return uiPress_; }

  // Feeding, by the window or the input script: queued until the next sample.
  void press(float x, float y) { queue_.push_back({Ev::Down, x, y, 0}); }
  void release(float x, float y) { queue_.push_back({Ev::Up, x, y, 0}); }
  void move(float x, float y) { queue_.push_back({Ev::Move, x, y, 0}); }
  void setTouches(int n) { queue_.push_back({Ev::Touches, 0, 0, n}); }
  /// A UI click on the button of the object at `path` (the input script's `click`).
  void click(const std::string& path) { clicks_.push_back(path); }

  /// Takes the queued events into this frame's state (start of frame).
  void sample();
  /// Clicks queued for this frame's UI phase, taken once.
  std::vector<std::string> takeClicks() { return std::exchange(frameClicks_, {}); }

 private:
  struct Ev {
    enum Kind { Down, Up, Move, Touches } kind;
    float x, y;
    int n;
  };
  std::vector<Ev> queue_;
  std::vector<std::string> clicks_, frameClicks_;
  bool down_ = false, up_ = false, held_ = false, uiOwned_ = false, uiPress_ = false;
  Vec3 pos_;
  int touches_ = 0;
};

}  // namespace engine
