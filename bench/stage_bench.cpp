// A 50-cube stage frame with the second-edition controller watching every
// cube (balls out, rest delay over, no cube at rest), against the same stage
// without the controller: the difference is the controller's share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "game/play/StageController.h"

namespace {

using nlohmann::json;

constexpr int kCubes = 50;

// Ids tie the scene together: the zone's fields refer to objects 2, 3 and 4 and to cubes 101 to
// 150, so ids and refs must change together. Without the controller the same objects are there,
// and just the zone's behaviour is left out.
json stage(bool withController) {
  json objects = json::array();
  json zone = {{"id", 1},
               {"name", "FallZone"},
               {"position", {0, -10, 0}},
               {"components", {{{"type", "BoxCollider"}, {"size", {200, 2, 200}}, {"trigger", true}}}}};
  if (withController) {
    json fields = {{"gameclear", {{"ref", 2}}}, {"gameover", {{"ref", 3}}}, {"Confetti", {{"ref", 4}}}};
    // fall7 refers to id 107, the cube tagged fall7 below.
    for (int k = 1; k <= kCubes; ++k) fields["fall" + std::to_string(k)] = {{"ref", 100 + k}};
    zone["behaviours"] = {{{"class", "stacktopplefall50_2"}, {"fields", fields}}};
  }
  objects.push_back(zone);
  objects.push_back({{"id", 2}, {"name", "gameclear"}, {"active", false}});
  objects.push_back({{"id", 3}, {"name", "gameover"}, {"active", false}});
  objects.push_back({{"id", 4}, {"name", "Confetti"}, {"template", true}});
  // The top is at y = -0.5 + 1 / 2 = 0, so cubes of side 1 centred at y = 0.5 start in contact
  // with it.
  objects.push_back({{"id", 5},
                     {"name", "Table"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 10}}}}}});
  // Ten columns of five cubes, standing apart on the table.
  for (int k = 1; k <= kCubes; ++k) {
    // Counting from 0 lets the integer division pick the row: cube 1 stands at x -8.1, z -3.6,
    // cube 12 (i = 11) at x -6.3, z -1.8. The spacing of 1.8 leaves gaps of 0.8.
    const int i = k - 1;
    objects.push_back({{"id", 100 + k},
                       {"name", "Cube" + std::to_string(k)},
                       {"tag", "fall" + std::to_string(k)},
                       {"position", {(i % 10) * 1.8 - 8.1, 0.5, (i / 10) * 1.8 - 3.6}},
                       {"components", {{{"type", "RigidBody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}});
  }
  return {{"objects", objects}};
}

struct StageWorld {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  explicit StageWorld(bool withController) {
    // The bool turns into 0 or 1 in the name, so the two variants keep separate directories.
    dir = (std::filesystem::temp_directory_path() / ("topple-stage-bench-" + std::to_string(withController))).string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/stage.json") << stage(withController).dump();
    engine::EngineSettings s;
    s.catalogue.add("stage", dir + "/stage.json");
    engine = engine::makeEngine(std::move(s));
    engine->loadSceneNow("stage");
    for (int i = 0; i < 180; ++i) engine->frame();  // the cubes settle and fall asleep
    // The rest needs the controller, which the plain scene does not have.
    if (!withController) return;
    auto* c = engine->find("FallZone")->getComponent<game::StageController>();
    engine->sendMessage(nullptr, c->gameObject(), "tamazero", true);
    // A snapshot far from every cube: each frame tests all 50 and none is at rest.
    for (auto& cube : c->cubes) cube.x = cube.y = cube.z = 1000.0f;
    for (int i = 0; i < 60; ++i) engine->frame();
  }
  ~StageWorld() {
    // Members are destroyed after this body runs, so the engine is released by hand before its
    // directory goes.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_StageFrameWatching50Cubes(benchmark::State& state) {
  StageWorld w(true);
  auto* c = w.engine->find("FallZone")->getComponent<game::StageController>();
  for (auto _ : state) w.engine->frame();
  // Tested after the loop, so it adds nothing to the timed frames. Index 49 is the last of the 50
  // cubes, and a threey of exactly 0 there fails the run.
  if (c->tama != 0 || c->gameoverhyouzi != 0 || c->cubes[49].threey == 0.0f)
    state.SkipWithError("the controller was not watching all cubes");
}
BENCHMARK(BM_StageFrameWatching50Cubes);

void BM_StageFrameWithoutController50Cubes(benchmark::State& state) {
  StageWorld w(false);
  for (auto _ : state) w.engine->frame();
}
BENCHMARK(BM_StageFrameWithoutController50Cubes);

}  // namespace

BENCHMARK_MAIN();
