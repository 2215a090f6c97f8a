// Engine core: the cost of one frame's dispatch over 1,000 behaviours, and of
// loading a 500-object scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/runtime/EngineSetup.h"

namespace {

// Does a single increment per frame, so the time measured is mostly the engine's dispatch and not
// the behaviour's own work.
class Spinner : public engine::Behaviour {
 public:
  int ticks = 0;
  float speed = 1;
  void onFrame() override { ticks += 1; }
};

// Constructed before main() runs, so the class is registered by the time a scene is loaded. The
// names given here must match those in makeScene().
static engine::Registrar reg([](engine::Registry& r) {
  r.add<Spinner>("Spinner").field("ticks", &Spinner::ticks).field("speed", &Spinner::speed);
});

// Returns n objects in all: a root with id 1, then n - 1 children with ids 2 to n, each with one
// Spinner.
nlohmann::json makeScene(int n) {
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back({{"id", 1}, {"name", "Root"}});
  for (int i = 0; i < n - 1; ++i)
    objects.push_back({{"id", i + 2},
                       {"name", "cube" + std::to_string(i)},
                       {"tag", "fall" + std::to_string(i % 50 + 1)},
                       {"parent", 1},
                       {"position", {i * 0.5, 1.0, 0.0}},
                       {"rotation", {0, i % 360, 0}},
                       {"components", {{{"type", "Text"}, {"text", "t"}}}},
                       {"behaviours", {{{"class", "Spinner"}, {"fields", {{"speed", 2.5}, {"ticks", i}}}}}}});
  return {{"objects", objects}};
}

struct BenchWorld {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  explicit BenchWorld(int objects) {
    // The object count is part of the folder name, so the two benchmarks do not share a scene
    // file.
    dir = (std::filesystem::temp_directory_path() / ("topple-bench-" + std::to_string(objects))).string();
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, so the file is closed before
    // the engine can read it.
    std::ofstream(dir + "/scene.json") << makeScene(objects).dump();
    engine::EngineSettings s;
    s.catalogue.add("scene", dir + "/scene.json");
    engine = engine::makeEngine(std::move(s));
  }
  ~BenchWorld() {
    // The engine goes first, while its scene file still exists.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_FrameDispatch1000Behaviours(benchmark::State& state) {
  BenchWorld w(1001);  // a root and 1,000 objects with a behaviour each
  w.engine->loadSceneNow("scene");
  // One frame outside the timed loop, so work done just on the first frame is not counted.
  w.engine->frame();
  for (auto _ : state) w.engine->frame();
}
BENCHMARK(BM_FrameDispatch1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_LoadScene500Objects(benchmark::State& state) {
  BenchWorld w(500);
  // From the second pass on, a scene is already loaded when the call starts, so replacing it is
  // part of the time.
  for (auto _ : state) w.engine->loadSceneNow("scene");
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
