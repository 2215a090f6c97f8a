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
// The bare world is built from the engine's world as the stage is loaded,
// before its first step, and takes a step for each of the engine's from then
// on, the frames before the window too (untimed), so both worlds hold the same
// bodies with the same contacts behind them. Between frames (untimed) it does
// to its world what the game's code did to the engine's: the ball the
// launcher throws goes in as the engine's world puts it in, the cubes the fall
// zone takes come out, and a body whose motion is not bit for bit its twin's
// in the engine gets the twin's. Before each of its steps it moves the stage's
// static and kinematic movers where the engine's code has put them, as a bare
// program moves its own. So each bare step does what the engine's step does,
// and the ratio is what the engine adds to it. Each run reports how many
// bodies had to be given their twins' motion in its window and in how many
// frames (0 when the worlds stayed bit for bit alike), and in how many frames
// the two worlds held their collision objects in another order.
//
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

/// What the bare world had to follow: bodies given their twins' motion, the
/// frames with any, the frames with the worlds' objects in another order, and
/// the frames in which the engine's world took other than one step.
struct Following {
  size_t corrected = 0, correctedFrames = 0, reorderedFrames = 0, unevenFrames = 0;
  Following& operator+=(const Following& o) {
    corrected += o.corrected;
    correctedFrames += o.correctedFrames;
    reorderedFrames += o.reorderedFrames;
    unevenFrames += o.unevenFrames;
    return *this;
  }
};

/// A fresh engine with the generated catalogue and the repeated fixtures, and
/// the bare world of its stage.
struct Game {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<bench_support::BarePhysicsWorld> bare;
  Following following;  // since the window began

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
    bare.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::PhysicsWorld& physics() { return engine::physicsWorld(*engine); }

  /// The bare world's side of a frame: its movers, then one step.
  void bareStep() {
    bare->followMovers();
    bare->step();
  }

  /// After the engine's frame and the bare world's step: the steps the
  /// engine's world took beyond one, then what its code did. Untimed.
  void afterFrame(uint64_t stepsBefore) {
    const uint64_t steps = physics().stepCount() - stepsBefore;
    if (steps != 1) ++following.unevenFrames;
    for (uint64_t i = 1; i < steps; ++i) bareStep();
    const bench_support::BarePhysicsWorld::Followed f = bare->follow(*engine);
    following.corrected += f.corrected;
    following.correctedFrames += f.corrected > 0;
    following.reorderedFrames += f.reordered;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const uint64_t before = physics().stepCount();
      engine->frame();
      bareStep();
      afterFrame(before);
    }
  }

  /// As a run reaches the stage: the title (the session's services), then the stage.
  void start(const std::string& scene, Window w) {
    engine->loadSceneNow("title");
    for (int i = 0; i < 2; ++i) engine->frame();
    engine->loadSceneNow(scene);
    bare = std::make_unique<bench_support::BarePhysicsWorld>(*engine);
    frames(2);
    if (w != Window::Rest) {
      engine->input().press(kMiddleX, kMiddleY);
      engine->input().release(kMiddleX, kMiddleY);
      frames(1);  // the ball leaves the launcher
    }
    frames(windowStart(w));
    following = {};
  }
};

using bench_support::median;

/// By benchmark name, one per repetition: over all frames, over frames with as many bodies awake.
std::map<std::string, std::vector<double>> gRatios, gSameAwakeRatios;

void BM_StageFrameAgainstBare(benchmark::State& state, Case c, std::string name) {
  const int window = windowFrames(c.window);
  std::unique_ptr<Game> game;
  bench_support::PairedTimes times;
  std::vector<double> sameEngine, sameBare;  // the pairs where both worlds had as many bodies awake
  Following following;  // over all the runs' windows
  int frame = window;
  for (auto _ : state) {
    if (frame == window) {
      if (game) following += game->following;
      game.reset();
      game = std::make_unique<Game>();
      game->start(c.scene, c.window);
      frame = 0;
    }
    const uint64_t stepsBefore = game->physics().stepCount();
    state.SetIterationTime(times.run(frame, [&] { game->engine->frame(); }, [&] { game->bareStep(); }));
    game->afterFrame(stepsBefore);
    if (game->physics().awakeBodyCount() == game->bare->awakeBodyCount()) {
      sameEngine.push_back(times.engine.back());
      sameBare.push_back(times.bare.back());
    }
    ++frame;
  }
  following += game->following;
  double e = median(times.engine) * 1e6, b = median(times.bare) * 1e6;
  state.counters["engine_median_us"] = e;
  state.counters["bare_median_us"] = b;
  state.counters["ratio"] = e / b;
  state.counters["engine_awake_end"] = static_cast<double>(game->physics().awakeBodyCount());
  state.counters["bare_awake_end"] = static_cast<double>(game->bare->awakeBodyCount());
  const double sameRatio = sameBare.empty() ? 0 : median(sameEngine) / median(sameBare);
  state.counters["same_awake_frames"] = static_cast<double>(sameEngine.size());
  state.counters["same_awake_ratio"] = sameRatio;
  state.counters["corrected_bodies"] = static_cast<double>(following.corrected);
  state.counters["corrected_frames"] = static_cast<double>(following.correctedFrames);
  state.counters["reordered_frames"] = static_cast<double>(following.reorderedFrames);
  state.counters["uneven_frames"] = static_cast<double>(following.unevenFrames);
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
