/*
 * Plays a headless session with input drawn from a seeded generator. Before each frame
 * `playHeadless` asks `act` for that frame's script lines, records them and delivers them, then
 * steps the engine. `act` keeps the gesture and the ad wait between calls, so it must be called
 * once per frame, in order. An ad on screen takes precedence over a gesture under way, and that
 * over new clicks and gestures.
 */
#include "tests_support/RandomPlay.h"

#include <cstdio>
#include <ostream>

#include "app/runner/InputScript.h"
#include "app/runner/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldDump.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"

namespace soak {

namespace {

// Chances per frame. A gesture every 0.75 s or so, a button click every
// 1.5 s, an ad on screen ended within two seconds.
constexpr double kGesture = 1.0 / 45;
constexpr double kClick = 1.0 / 90;
// Drawn only on frames without an ad: about one in 15 s at 60 frames a second.
constexpr double kStrayAdVerb = 1.0 / 900;
constexpr int kAdWaitFrames = 120;

// Each step can be undone, so different inputs never give the same result.
uint64_t mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::vector<std::string> shownButtons(engine::Engine& e) {
  std::vector<std::string> out;
  for (engine::GameObject* o : e.hierarchy()) {
    auto* b = o->getComponent<engine::Button>();
    if (b && b->interactable && o->activeInHierarchy()) out.push_back(o->path());
  }
  return out;
}

}  // namespace

uint64_t stageSeed(uint64_t seed, const std::string& stage) {
  uint64_t h = mix(seed + 0x9e3779b97f4a7c15ULL);
  // Mixing after every byte makes the order of the characters count; `unsigned char` keeps bytes
  // above 127 from being sign-extended differently between platforms.
  for (unsigned char c : stage) h = mix(h ^ c);
  return h;
}

RandomPlayer::RandomPlayer(uint64_t seed, int screenWidth, int screenHeight)
    : state_(seed), width_(static_cast<float>(screenWidth)), height_(static_cast<float>(screenHeight)) {}

uint64_t RandomPlayer::next() {
  // Every `unit`, `below` or `coord` call takes one step here, so adding, dropping or reordering a
  // draw changes all later play from the same seed.
  state_ += 0x9e3779b97f4a7c15ULL;
  return mix(state_);
}

std::string RandomPlayer::at(uint32_t ms, const std::string& verb, float x, float y) const {
  char line[96];
  std::snprintf(line, sizeof line, "%u %s %.1f %.1f", ms, verb.c_str(), static_cast<double>(x),
                static_cast<double>(y));
  return line;
}

std::vector<std::string> RandomPlayer::act(engine::Engine& e) {
  std::vector<std::string> out;
  const uint32_t ms = e.clock().elapsedMs();
  const std::string now = std::to_string(ms) + " ";

  // An ad covers the game: the player only ends it, after a while.
  engine::sdk::AdShowing ad = engine::sdk::adNetwork(e).showing();
  if (ad != engine::sdk::AdShowing::None) {
    // Drawn once per ad: a 2 counts 2, 1, 0 and ends the ad on the third frame it is seen, a 0 on
    // the first.
    if (adWait_ < 0) adWait_ = below(kAdWaitFrames);
    if (adWait_-- == 0) {
      adWait_ = -1;
      if (ad == engine::sdk::AdShowing::RewardedVideo)
        out.push_back(now + (below(2) ? "video complete" : "video early"));
      else
        out.push_back(now + "interstitial close");
    }
    // A gesture under way is frozen, not dropped: its remaining moves and its "up" follow once the
    // ad is gone.
    return out;
  }
  adWait_ = -1;
  if (unit() < kStrayAdVerb) {
    static const char* const verbs[] = {"video complete", "video early", "interstitial close"};
    out.push_back(now + verbs[below(3)]);
  }

  if (framesLeft_ > 0) {
    if (dragging_) {
      x_ += dx_;
      y_ += dy_;
      // The direction turns before the clamp hides the overshoot: at 715 moving 12 on a width of
      // 720, x reaches 727, is set to 720, and the next move gives 708.
      if (x_ < 0 || x_ > width_) dx_ = -dx_;
      if (y_ < 0 || y_ > height_) dy_ = -dy_;
      x_ = x_ < 0 ? 0 : x_ > width_ ? width_ : x_;
      y_ = y_ < 0 ? 0 : y_ > height_ ? height_ : y_;
      out.push_back(at(ms, "move", x_, y_));
    }
    if (--framesLeft_ == 0) {
      out.push_back(at(ms, "up", x_, y_));
      if (touch_) out.push_back(now + "touches 0");
    }
    return out;
  }

  if (unit() < kClick) {
    std::vector<std::string> buttons = shownButtons(e);
    if (!buttons.empty()) out.push_back(now + "click " + buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]);
  }
  if (unit() < kGesture) {
    x_ = coord(width_);
    y_ = coord(height_);
    touch_ = below(2) == 0;
    // The count goes out before "down", and "touches 0" after "up"; one touch in ten reports two
    // fingers.
    if (touch_) out.push_back(now + "touches " + (below(10) == 0 ? "2" : "1"));
    out.push_back(at(ms, "down", x_, y_));
    int kind = below(10);
    dragging_ = kind >= 7;
    if (kind < 4) {  // a tap: down and up in one frame
      out.push_back(at(ms, "up", x_, y_));
      if (touch_) out.push_back(now + "touches 0");
    } else if (!dragging_) {  // a hold
      framesLeft_ = 2 + below(60);
    } else {  // a drag of up to 40 pixels a frame
      framesLeft_ = 4 + below(40);
      dx_ = coord(80) - 40;
      dy_ = coord(80) - 40;
    }
  }
  return out;
}

int playHeadless(const topple::Options& o, RandomPlayer& player, std::ostream& script, std::ostream& err,
                 std::string* dump) {
  std::unique_ptr<topple::Session> session;
  try {
    session = topple::makeSession(o, true);
    topple::bootAndLoad(*session->engine, o.scene);
  } catch (const engine::UnknownScene& e) {
    err << "topple: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "topple: " << e.what() << "\n";
    return 1;
  }
  engine::Engine& eng = *session->engine;
  for (int i = 0; i < o.frames; ++i) {
    std::vector<std::string> lines = player.act(eng);
    if (!lines.empty()) {
      std::string text;
      for (const std::string& l : lines) text += l + "\n";
      script << text << std::flush;
      // The player's own run reads the rounded text, not the floats, so a replay gets the same
      // values. The clock has not moved since `act` stamped the lines, so they are due now.
      topple::InputScript::parse(text, "random play").deliverDue(eng, eng.clock().elapsedMs());
    }
    eng.frame();
  }
  eng.prefs().commit();
  std::string text = engine::dumpWorld(eng).dump(1) + "\n";
  if (dump) *dump = std::move(text);
  return 0;
}

}  // namespace soak
