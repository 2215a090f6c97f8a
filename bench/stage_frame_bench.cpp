// The whole engine frame of a real stage (input, UI, behaviours, physics,
// timers) against bare Bullet stepping the same bodies, on the generated
// scenes "shot50" and "shot175" and on two fixtures made from "shot175" by the
// same rules with its structure repeated behind itself (200 and 1,000 cubes).
//
// A run boots as the game does (the title, then the stage) and times one
// window of frames, each frame of the engine and one bare step interleaved
// (the order alternating), so both see the same load on the machine:
//   throw:  the 180 frames (3 s) after a ball thrown at the middle of the screen
//   settle: frames 1,200 to 1,500 after that throw, most cubes at rest
//   rest:   300 frames of a stage nobody has touched, every cube asleep
// The bare world is built from the engine's world when the window starts
// (bodies asleep there start asleep, with the contacts between them found,
// which Bullet itself looks for only where a body is awake), so it holds the
// same bodies in the same state; before each of its steps it moves the
// stage's static and kinematic movers where the engine's code has put them,
// as a bare program moves its own.
//
// A pile that has nearly come to rest is at the edge of sleeping: the copy,
// its contacts starting afresh, may come to rest where the engine's pile
// creeps on, or the other way round, and a frame of one against a step of the
// other then compares a pile awake with a pile asleep. So after each pair the
// awake bodies of both worlds are counted (untimed), and beside the ratio of
// all the window's frames each run reports the ratio over the frames where
// both worlds had as many bodies awake, and how many such frames there were.
// The program ends with the median ratios of each benchmark's repetitions:
//   stage_frame_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/BarePhysics.h"
#include "bench/support/PairedTiming.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineSetup.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr float kMiddleX = 360, kMiddleY = 640;  // the middle of the default screen
constexpr double kCopyDepth = 2.5;                // from one copy of the structure to the next, along z

/// "shot175" with its cubes repeated, copy after copy behind the first, until
/// there are `cubes`; the table grows to hold them. The copies carry no stage
/// tag, so the stage controller referees the first structure only.
json repeatedStage(int cubes) {
  std::ifstream in(std::string(TOPPLE_SCENES_DIR) + "/shot175.json");
  json scene = json::parse(in);
  json& objects = scene["objects"];
  std::vector<json> originals;
  int nextId = 0;
  for (const json& o : objects) {
    nextId = std::max(nextId, o["id"].get<int>());
    if (o["name"].get<std::string>().rfind("cube", 0) == 0) originals.push_back(o);
  }
  const int per = static_cast<int>(originals.size());
  const int copies = (cubes + per - 1) / per;
  json more = json::array();
  for (int i = per; i < cubes; ++i) {
    json c = originals[static_cast<size_t>(i % per)];
    c["id"] = ++nextId;
    c["name"] = "cube" + std::to_string(i + 1);
    c.erase("tag");
    c["position"][2] = c["position"][2].get<double>() + kCopyDepth * (i / per);
    more.push_back(c);
  }
  for (json& o : objects)
    if (o["name"] == "stagetable") {
      o["scale"][2] = o["scale"][2].get<double>() + kCopyDepth * (copies - 1);
      o["position"][2] = kCopyDepth * (copies - 1) / 2;
    }
  // After the last original cube, so the scene's order stays as generated.
  auto last = std::find_if(objects.rbegin(), objects.rend(), [](const json& o) {
    return o["name"].get<std::string>().rfind("cube", 0) == 0;
  });
  objects.insert(last.base(), more.begin(), more.end());
  return scene;
}

enum class Window { Throw, Settle, Rest };

struct Case {
  std::string scene;
  Window window;
};

int windowStart(Window w) { return w == Window::Settle ? 1200 : w == Window::Rest ? 600 : 0; }
int windowFrames(Window w) { return w == Window::Throw ? 180 : 300; }

/// A fresh engine with the generated catalogue and the repeated fixtures.
struct Game {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;

  Game() {
    char tmpl[] = "/tmp/topple-stage-frame-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::EngineSettings s;
    s.catalogue = engine::SceneCatalogue::load(TOPPLE_SCENES_DIR);
    for (int n : {200, 1000}) {
      std::string file = dir + "/cubes" + std::to_string(n) + ".json";
      std::ofstream(file) << repeatedStage(n).dump();
      s.catalogue.add("cubes" + std::to_string(n), file);
    }
    s.platform.persistentDataPath = dir;
    s.platform.dataPath = dir + "/app";
    engine = engine::makeEngine(std::move(s));
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame();
  }

  /// As a run reaches the stage: the title (the session's services), then the stage.
  void start(const std::string& scene, Window w) {
    engine->loadSceneNow("title");
    frames(2);
    engine->loadSceneNow(scene);
    frames(2);
    if (w != Window::Rest) {
      engine->input().press(kMiddleX, kMiddleY);
      engine->input().release(kMiddleX, kMiddleY);
      engine->frame();  // the ball leaves the launcher
    }
    frames(windowStart(w));
  }
};

using bench_support::median;

/// By benchmark name, one per repetition: over all frames, over frames with as many bodies awake.
std::map<std::string, std::vector<double>> gRatios, gSameAwakeRatios;

void BM_StageFrameAgainstBare(benchmark::State& state, Case c, std::string name) {
  const int window = windowFrames(c.window);
  std::unique_ptr<Game> game;
  std::unique_ptr<bench_support::BarePhysicsWorld> bare;
  bench_support::PairedTimes times;
  std::vector<double> sameEngine, sameBare;  // the pairs where both worlds had as many bodies awake
  int frame = window;
  for (auto _ : state) {
    if (frame == window) {
      bare.reset();
      game.reset();
      game = std::make_unique<Game>();
      game->start(c.scene, c.window);
      bare = std::make_unique<bench_support::BarePhysicsWorld>(*game->engine);
      frame = 0;
    }
    state.SetIterationTime(times.run(frame, [&] { game->engine->frame(); }, [&] {
      bare->followMovers();
      bare->step();
    }));
    if (engine::physicsWorld(*game->engine).awakeBodyCount() == bare->awakeBodyCount()) {
      sameEngine.push_back(times.engine.back());
      sameBare.push_back(times.bare.back());
    }
    ++frame;
  }
  double e = median(times.engine) * 1e6, b = median(times.bare) * 1e6;
  state.counters["engine_median_us"] = e;
  state.counters["bare_median_us"] = b;
  state.counters["ratio"] = e / b;
  state.counters["engine_awake_end"] = static_cast<double>(engine::physicsWorld(*game->engine).awakeBodyCount());
  state.counters["bare_awake_end"] = static_cast<double>(bare->awakeBodyCount());
  const double sameRatio = sameBare.empty() ? 0 : median(sameEngine) / median(sameBare);
  state.counters["same_awake_frames"] = static_cast<double>(sameEngine.size());
  state.counters["same_awake_ratio"] = sameRatio;
  gRatios[name].push_back(e / b);
  if (!sameBare.empty()) gSameAwakeRatios[name].push_back(sameRatio);
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<Window, const char*> windows[] = {
      {Window::Throw, "throw"}, {Window::Settle, "settle"}, {Window::Rest, "rest"}};
  for (const char* scene : {"shot50", "shot175", "cubes200", "cubes1000"})
    for (auto [w, label] : windows) {
      std::string name = std::string("BM_StageFrame/") + scene + "/" + label;
      // Two windows per run (one for the big fixture, whose start is long).
      int replays = std::string(scene) == "cubes1000" ? 1 : 2;
      benchmark::RegisterBenchmark(name.c_str(), BM_StageFrameAgainstBare, Case{scene, w}, name)
          ->UseManualTime()
          ->Iterations(replays * windowFrames(w))
          ->Unit(benchmark::kMicrosecond);
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, ratios] : gRatios) {
    std::printf("%s: engine / bare Bullet, median of %zu runs: %.3f", name.c_str(), ratios.size(), median(ratios));
    const std::vector<double>& same = gSameAwakeRatios[name];
    if (same.empty())
      std::printf("; no frame with as many bodies awake in both\n");
    else
      std::printf("; over frames with as many bodies awake, median of %zu runs: %.3f\n", same.size(), median(same));
  }
  return 0;
}
