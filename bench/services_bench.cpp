// Session services: the cost of one frame with the sound manager (33 sources
// written every frame, 16 effects sounding) and the ad network stand-in, and
// of one effect request when every source is busy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "game/services/SoundManager.h"

namespace {

struct ServicesWorld {
  ServicesWorld() {
    dir = std::filesystem::temp_directory_path() / "topple-services-bench";
    std::filesystem::create_directories(dir);
    nlohmann::json scene = {
        {"objects",
         {{{"id", 1},
           {"name", "SoundManager"},
           {"tag", "SoundManager"},
           {"behaviours",
            {{{"class", "SoundManager"},
              {"fields",
               {{"BGM", {"Sounds/bgm_title", "Sounds/bgm_stage"}},
                {"SE", {"Sounds/se_tap", "Sounds/se_reward", "Sounds/se_clear", "Sounds/se_gameover"}}}}}}}},
          {{"id", 2}, {"name", "ADmanager"}, {"tag", "ADmanagertag"}, {"behaviours", {{{"class", "ADmanager"}}}}},
          {{"id", 3}, {"name", "video"}, {"behaviours", {{{"class", "video"}}}}}}}};
    std::ofstream((dir / "title.json").string()) << scene.dump();
    engine::EngineSettings s;
    s.catalogue.add("title", (dir / "title.json").string());
    s.platform.persistentDataPath = dir.string();
    e = engine::makeEngine(std::move(s));
    auto& clips = engine::audioSystem(*e).clips();
    clips.setFileLookup(nullptr);  // generated tones only, the same on every machine
    clips.setTone("Sounds/se_clear", {523, 3600.0f, 1, 0.4f});  // sounds for the whole run
    e->addSystem<engine::sdk::LocalAdNetwork>(*e);
    e->loadSceneNow("title");
    e->frame();
    sm = game::SoundManager::Instance();
    sm->PlayBGM(0);
    for (int i = 0; i < game::SoundManager::kSources; ++i) sm->PlaySE(2);
  }
  ~ServicesWorld() {
    e.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
  game::SoundManager* sm = nullptr;
};

void BM_FrameWithSoundManagerAndAds(benchmark::State& state) {
  ServicesWorld w;
  for (auto _ : state) w.e->frame();
  state.SetLabel("16 effects and the music sounding");
}
BENCHMARK(BM_FrameWithSoundManagerAndAds);

void BM_PlaySeWithEverySourceBusy(benchmark::State& state) {
  ServicesWorld w;
  for (auto _ : state) w.sm->PlaySE(2);  // dropped: all 16 busy
}
BENCHMARK(BM_PlaySeWithEverySourceBusy);

}  // namespace

BENCHMARK_MAIN();
