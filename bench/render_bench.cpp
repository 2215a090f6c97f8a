// Render time of a 50-cube stage at 720 × 1280 with the desktop's GL renderer
// (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise; on a machine
// without a GPU that is Mesa's software rasterizer). Each sample is one
// GlRenderer::render plus glFinish, so the rasterizing is counted; the
// engine's own frame is not. Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/runtime/EngineSetup.h"

namespace {

using nlohmann::json;

// A table, 50 textured cubes stacked in a tower of rings, a ball, a sky, a
// light and a HUD text, like a late stage.
json stageScene() {
  json objects = json::array();
  int id = 1;
  auto add = [&](json o) {
    o["id"] = id++;
    objects.push_back(o);
  };
  add({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 6, -14}}, {"rotation", {18, 0, 0}},
       {"components", {{{"type", "Camera"}, {"fov", 60}}}}});
  add({{"name", "Settings"}, {"components", {{{"type", "RenderSettings"}, {"sky", "Materials/sky"}}}}});
  add({{"name", "Sun"}, {"rotation", {50, -30, 0}}, {"components", {{{"type", "Light"}}}}});
  add({{"name", "stagetable"}, {"position", {0, -0.25, 0}}, {"scale", {10, 0.5, 10}},
       {"components", {{{"type", "MeshRenderer"}, {"material", "Materials/stagetable"}}}}});
  for (int i = 0; i < 50; ++i) {
    int level = i / 5, k = i % 5;
    float angle = (k * 72.0f + level * 36.0f) * 3.14159265f / 180.0f;
    add({{"name", "cube" + std::to_string(i + 1)}, {"tag", "fall" + std::to_string(i + 1)},
         {"position", {2.0f * std::cos(angle), 0.5f + level, 2.0f * std::sin(angle)}},
         {"rotation", {0, k * 72.0f, 0}},
         {"components", {{{"type", "MeshRenderer"},
                          {"material", {{"emission", "#203060"}, {"texture", k % 2 ? "Textures/block_1-1" : "Textures/block_2-1"}}}}}}});
  }
  add({{"name", "ball"}, {"position", {0, 3, -5}}, {"scale", {0.6, 0.6, 0.6}},
       {"components", {{{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", "Materials/ball"}}}}});
  int canvas = id;
  add({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}});
  add({{"name", "score"}, {"parent", canvas}, {"position", {0, -80, 0}},
       {"components", {{{"type", "RectTransform"}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"size", {400, 120}}},
                       {{"type", "Text"}, {"text", "10"}, {"fontSize", 96}, {"color", "#FFFFFF"}}}}});
  return {{"objects", objects}};
}

void BM_RenderFiftyCubeStage(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::gl::GlWindow window;
  std::string error;
  engine::gl::WindowSettings ws;
  ws.resizable = false;
  if (!window.open(ws, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::gl::GlRenderer renderer;
  if (!renderer.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string dir = (std::filesystem::temp_directory_path() / "topple-render-bench").string();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/stage.json") << stageScene().dump();
  engine::EngineSettings s;
  s.platform.persistentDataPath = dir;
  s.platform.dataPath = dir;
  s.platform.screenWidth = 720;
  s.platform.screenHeight = 1280;
  std::unique_ptr<engine::Engine> running = engine::makeEngine(std::move(s));
  engine::Engine& eng = *running;
  eng.catalogue().add("stage", dir + "/stage.json");
  eng.loadSceneNow("stage");
  int fbW = 0, fbH = 0;
  window.drawableSize(fbW, fbH);
  renderer.setFramebufferSize(fbW, fbH);
  // Warm up: textures, glyphs and shaders are made on first use.
  for (int i = 0; i < 5; ++i) {
    eng.frame();
    renderer.render(eng);
    glFinish();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    eng.frame();
    auto t0 = std::chrono::steady_clock::now();
    renderer.render(eng);
    glFinish();
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
    // No buffer swap: with the offscreen driver a swap can hold up the next
    // frame's first GL call by a scheduler tick, which is not drawing time.
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderFiftyCubeStage)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
