// Behaviours for the runner tests: a persistent keeper from the boot scene and
// a counter that buttons, the pointer and the random numbers drive.
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace runner_test {

// These two behaviours turn engine events into plain counters that a scene dump can show. One
// outlives scene changes and counts the loads it hears of; the other counts pointer presses and
// button calls, adds up random draws and writes its score to the preferences. The registrar at the
// end makes both available to scene files by name.
class RunnerKeeper : public engine::Behaviour {
 public:
  int loads = 0;
  void onCreate() override {
    engine().dontDestroyOnLoad(gameObject());
    engine().addSceneLoadedListener(*this, [this](const std::string&) { ++loads; });
  }
};

class RunnerCounter : public engine::Behaviour {
 public:
  // A scene may override this; the runner tests expect a step of 2, so two presses score 4.
  int step = 1;
  int score = 0;
  int presses = 0;
  int downs = 0;
  int rolls = 0;
  void onFrame() override {
    if (engine().input().buttonDown()) {
      ++downs;
      engine().log().info("down at " + std::to_string(static_cast<int>(engine().input().pointer().x)));
    }
    // A draw in every frame makes the sum depend on the random seed, so runs with different seeds
    // can be told apart in the dump.
    rolls += engine().platform().randomRange(0, 100);
  }
  void press() {
    ++presses;
    score += step;
    // The running total is stored, not the step, so each press overwrites the last value.
    engine().prefs().setInt("score", score);
    engine().prefs().setString("last", "press");
  }
};

// Static initialisation registers the classes before main runs. The strings are the names used by
// scene files, dumps and button handlers.
static engine::Registrar reg([](engine::Registry& r) {
  r.add<RunnerKeeper>("RunnerKeeper").field("loads", &RunnerKeeper::loads);
  r.add<RunnerCounter>("RunnerCounter")
      .field("step", &RunnerCounter::step)
      .field("score", &RunnerCounter::score)
      .field("presses", &RunnerCounter::presses)
      .field("downs", &RunnerCounter::downs)
      .field("rolls", &RunnerCounter::rolls)
      .method("press", &RunnerCounter::press);
});

}  // namespace runner_test
