// Scene loads in one process: the generated stages loaded one after another,
// 1,000 times, with a frame after each (the world built, a physics step taken).
// Reports the time per load and the resident size after 10 and after 1,000
// loads: nothing a load leaves behind may pile up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/runtime/EngineSetup.h"

namespace {

/// The resident size of this process, in kilobytes (0 when unreadable).
long residentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_StageLoads(benchmark::State& state) {
  char tmpl[] = "/tmp/topple-scene-loads-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  long at10 = 0, atEnd = 0;
  {
    engine::EngineSettings s;
    s.catalogue = engine::SceneCatalogue::load(TOPPLE_SCENES_DIR);
    s.platform.persistentDataPath = dir;
    s.platform.dataPath = dir + "/app";
    auto e = engine::makeEngine(std::move(s));
    e->loadSceneNow("title");
    e->frame();
    int loads = 0;
    const char* stages[] = {"shot1", "shot50", "shot175", "shot180"};
    for (auto _ : state) {
      e->loadSceneNow(stages[loads % 4]);
      e->frame();
      if (++loads == 10) at10 = residentKb();
    }
    atEnd = residentKb();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  state.counters["rss_kb_at_10"] = static_cast<double>(at10);
  state.counters["rss_kb_at_end"] = static_cast<double>(atEnd);
}
BENCHMARK(BM_StageLoads)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
