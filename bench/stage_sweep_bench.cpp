// The sweep of every generated stage, one after another, each booted as
// `topple --headless --scene NAME` boots it (the runner's session and boot:
// the title for a frame, then the stage) and played to its end by the stage
// tests' aiming player. Reports the whole sweep's wall time and how many
// stages were cleared (all of them, or the benchmark fails).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Options.h"
#include "app/runner/Session.h"
#include "engine/core/Engine.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"
#include "tests_support/AimingPlayer.h"

namespace {

struct Row {
  std::string scene, controller;
};

std::vector<Row> stageRows() {
  std::ifstream in(std::string(TOPPLE_SCENES_DIR) + "/stages.json");
  std::vector<Row> rows;
  if (!in) return rows;
  for (const nlohmann::json& j : nlohmann::json::parse(in)) rows.push_back({j.at("scene"), j.at("controller")});
  return rows;
}

/// Boots and plays one stage; true when the aiming player cleared it.
bool sweepStage(const Row& row) {
  topple::Options o;
  o.headless = true;
  o.scene = row.scene;
  o.content = TOPPLE_SCENES_DIR;
  auto session = topple::makeSession(o, true);
  engine::Engine& e = *session->engine;
  topple::bootAndLoad(e, o.scene);
  e.frame();
  e.frame();
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(row.controller));
  engine::GameObject* cam = e.find("scorecamera");
  auto* launcher = cam ? cam->getComponent<game::scorecamera>() : nullptr;
  if (!ctl || !launcher) return false;
  testing_support::playStage(e, *ctl, *launcher);
  return ctl->crear == static_cast<int>(ctl->cubes.size()) && ctl->clearhyouzi == 1 && ctl->gameoverhyouzi == 0;
}

void BM_StageSweep(benchmark::State& state) {
  const std::vector<Row> rows = stageRows();
  if (rows.empty()) {
    state.SkipWithError("no stages.json in the generated scenes");
    return;
  }
  int cleared = 0;
  for (auto _ : state) {
    cleared = 0;
    for (const Row& row : rows) cleared += sweepStage(row);
  }
  state.counters["stages"] = static_cast<double>(rows.size());
  state.counters["cleared"] = cleared;
  if (cleared != static_cast<int>(rows.size())) state.SkipWithError("the aiming player did not clear every stage");
}
BENCHMARK(BM_StageSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
