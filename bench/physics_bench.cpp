// Physics: the cost of a whole engine frame over a stage-like scene (a table,
// 50 cubes in a structure, a fall-zone trigger, 3 balls in flight), against
// bare Bullet stepping the same bodies with nothing of the engine around it.
//
// Each run replays the same 3-second window from a fresh load, again and
// again, timing each frame (or bare step) alone; the scene rebuild between
// windows is not timed. Besides Google Benchmark's per-iteration figures, the
// runs report the median (and 99th percentile) of the single frames, and the
// program ends with the median, over the repetitions, of each run's medians and ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "bench/support/BarePhysics.h"
#include "bench/support/PairedTiming.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/EngineSetup.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kWindow = 180;  // frames per replayed window: the balls hit, cubes tumble and fall

json obj(int id, const std::string& name, json pos, json components) {
  return {{"id", id}, {"name", name}, {"position", pos}, {"components", components}};
}

json stageScene() {
  json objects = json::array();
  objects.push_back(obj(1, "table", {0, -0.5, 0}, {{{"type", "BoxCollider"}, {"size", {12, 1, 8}}}}));
  objects.push_back(obj(2, "fallzone", {0, -8, 0}, {{{"type", "BoxCollider"}, {"size", {80, 6, 80}}, {"trigger", true}}}));
  // Two walls of 5 x 5 cubes, one behind the other.
  int id = 3;
  for (int row = 0; row < 2; ++row)
    for (int layer = 0; layer < 5; ++layer)
      for (int col = 0; col < 5; ++col)
        objects.push_back(obj(id++, "cube", {1.5 * row, 0.5 + layer, -2.0 + col},
                              {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}}));
  for (int b = 0; b < 3; ++b)
    objects.push_back(obj(id++, "ball", {-9, 1 + 1.5 * b, -1.0 + b},
                          {{{"type", "RigidBody"}, {"mass", 3}, {"continuous", true}},
                           {{"type", "SphereCollider"}, {"radius", 0.5}}}));
  return {{"objects", objects}};
}

struct Stage {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;

  Stage() {
    dir = (std::filesystem::temp_directory_path() / "topple-physics-bench").string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/stage.json") << stageScene().dump();
    engine::EngineSettings s;
    s.catalogue.add("stage", dir + "/stage.json");
    engine = engine::makeEngine(std::move(s));
  }
  ~Stage() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// A fresh load with the three balls thrown at the structure.
  void restart() {
    engine->loadSceneNow("stage");
    float speed[3] = {40, 32, 36};
    int i = 0;
    for (engine::GameObject* o : engine->ordered())
      if (o->name() == "ball") o->getComponent<engine::RigidBody>()->setVelocity({speed[i++], 1.5f, 0});
  }
};

using bench_support::median;

double percentile99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// One entry per run (repetition): the summary gives the median of each.
std::vector<double> gEngineMedianUs;
std::vector<double> gBareMedianUs;
std::vector<double> gPairedEngineUs;
std::vector<double> gPairedBareUs;
std::vector<double> gPairedRatio;

void report(benchmark::State& state, const std::vector<double>& seconds, std::vector<double>& medians) {
  double med = median(seconds) * 1e6;
  medians.push_back(med);
  state.counters["frame_median_us"] = med;
  state.counters["frame_p99_us"] = percentile99(seconds) * 1e6;
}

void BM_EngineFrame(benchmark::State& state) {
  Stage stage;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(state.max_iterations));
  int frame = kWindow;
  for (auto _ : state) {
    if (frame == kWindow) {
      stage.restart();
      frame = 0;
    }
    auto t0 = Clock::now();
    stage.engine->frame();
    auto t1 = Clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    times.push_back(s);
    ++frame;
  }
  report(state, times, gEngineMedianUs);
}

void BM_BareBulletStep(benchmark::State& state) {
  Stage stage;
  std::unique_ptr<bench_support::BarePhysicsWorld> bare;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(state.max_iterations));
  int frame = kWindow;
  for (auto _ : state) {
    if (frame == kWindow) {
      bare.reset();
      stage.restart();
      bare = std::make_unique<bench_support::BarePhysicsWorld>(*stage.engine);
      frame = 0;
    }
    auto t0 = Clock::now();
    bare->step();
    auto t1 = Clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    times.push_back(s);
    ++frame;
  }
  report(state, times, gBareMedianUs);
}

// Both in one loop: each frame of the window is run by the engine and by a bare
// world replaying the same window (bit for bit: a test checks it), so both see
// the same load on the machine. Reports both medians and their ratio.
void BM_EngineAgainstBare(benchmark::State& state) {
  Stage stage;
  std::unique_ptr<bench_support::BarePhysicsWorld> bare;
  bench_support::PairedTimes times;
  int frame = kWindow;
  for (auto _ : state) {
    if (frame == kWindow) {
      bare.reset();
      stage.restart();
      bare = std::make_unique<bench_support::BarePhysicsWorld>(*stage.engine);
      frame = 0;
    }
    state.SetIterationTime(times.run(frame, [&] { stage.engine->frame(); }, [&] { bare->step(); }));
    ++frame;
  }
  double e = median(times.engine) * 1e6, b = median(times.bare) * 1e6;
  gPairedEngineUs.push_back(e);
  gPairedBareUs.push_back(b);
  gPairedRatio.push_back(e / b);
  state.counters["engine_median_us"] = e;
  state.counters["bare_median_us"] = b;
  state.counters["ratio"] = e / b;
}

// Twenty replays of the window per run.
BENCHMARK(BM_EngineFrame)->UseManualTime()->Iterations(20 * kWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->UseManualTime()->Iterations(20 * kWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineAgainstBare)->UseManualTime()->Iterations(20 * kWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Medians over the repetitions (--benchmark_repetitions), not the last run's figures.
  if (!gEngineMedianUs.empty() && !gBareMedianUs.empty()) {
    double e = median(gEngineMedianUs), b = median(gBareMedianUs);
    std::printf("separate runs, median of %zu: engine frame %.1f us, bare Bullet step %.1f us, ratio %.3f\n",
                gEngineMedianUs.size(), e, b, e / b);
  }
  if (!gPairedRatio.empty())
    std::printf("paired runs, median of %zu: engine frame %.1f us, bare Bullet step %.1f us, ratio %.3f\n",
                gPairedRatio.size(), median(gPairedEngineUs), median(gPairedBareUs), median(gPairedRatio));
  return 0;
}
