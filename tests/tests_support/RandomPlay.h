// Random play of one headless run, for the soak and its smoke test: taps,
// holds and drags anywhere on the screen, clicks on the buttons the scene
// shows (pause, Retry, Next, Back, ...), and the ends of the ads on screen,
// all from one seed. Every event is written as an input-script line, so
// `topple --headless` with the same options and that script replays the run
// exactly.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/Options.h"

namespace engine {
class Engine;
}

namespace soak {

class RandomPlayer {
 public:
  RandomPlayer(uint64_t seed, int screenWidth, int screenHeight);
  /// The input-script lines for the coming frame, given what `e` shows now.
  std::vector<std::string> act(engine::Engine& e);

 private:
  uint64_t next();
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  float coord(float limit) { return static_cast<float>(static_cast<int>(unit() * limit * 10)) / 10; }
  std::string at(uint32_t ms, const std::string& verb, float x, float y) const;

  uint64_t state_;
  float width_, height_;
  int framesLeft_ = 0;  // of the gesture being made; 0: none
  bool dragging_ = false;
  bool touch_ = false;  // the gesture is a touch: the touch count follows it
  float x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  int adWait_ = -1;     // frames until the ad on screen is ended; -1: none seen
};

/// The same seed for every run of `stage`; different stages differ.
uint64_t stageSeed(uint64_t seed, const std::string& stage);

/// Runs `o.scene` for `o.frames` frames the way `topple --headless` does (no
/// `--input`), the player choosing each frame's events, which are written to
/// `script` as they are delivered (flushed, so a crash leaves them). Returns
/// the exit code `topple --headless` would give; `dump` gets the world dump.
int playHeadless(const topple::Options& o, RandomPlayer& player, std::ostream& script, std::ostream& err,
                 std::string* dump = nullptr);

}  // namespace soak
