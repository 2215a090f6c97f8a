#include "game/services/SoundManager.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

engine::Handle<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
  if (SoundManager* m = instance.get(); m && !m->gameObject().destroyed()) return m;
  engine::Engine& e = engine::Engine::current();
  instance = e.findObjectOfType<SoundManager>();
  if (!instance.get()) e.log().error("SoundManager Instance Error");
  return instance.get();
}

void SoundManager::onCreate() {
  if (engine().findAllWithTag("SoundManager").size() >= 2) {
    // A later scene brought a second manager: the first one goes on serving.
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(gameObject());
  BGMsource = gameObject().addComponent<engine::AudioSource>();
  BGMsource->loop = true;
  for (auto& s : SEsources) s = gameObject().addComponent<engine::AudioSource>();
  for (auto& s : VoiceSources) s = gameObject().addComponent<engine::AudioSource>();
}

bool SoundManager::applyVolumeToFound() {
  std::array<engine::AudioSource*, 2 * kSources> found;
  const size_t effects = SEsources.size(), all = effects + VoiceSources.size();
  if (all > found.size()) return false;
  engine::AudioSource* music = BGMsource.get();
  if (!music) return false;
  for (size_t i = 0; i < effects; ++i)
    if (!(found[i] = SEsources[i].get())) return false;
  for (size_t i = effects; i < all; ++i)
    if (!(found[i] = VoiceSources[i - effects].get())) return false;
  const SoundVolume v = volume;  // read once, not again after each store to a source
  music->mute = v.Mute;
  music->volume = v.BGM;
  for (size_t i = 0; i < effects; ++i) {
    found[i]->mute = v.Mute;
    found[i]->volume = v.SE;
  }
  for (size_t i = effects; i < all; ++i) {
    found[i]->mute = v.Mute;
    found[i]->volume = v.Voice;
  }
  return true;
}

void SoundManager::onFrame() {
  // Every frame, so that a change of the volume record takes effect at once.
  // Each source is looked up once. With one missing (the scene's code
  // destroyed it), the fields are set one by one below, which stops at the
  // first missing source with those before it set.
  if (applyVolumeToFound()) return;
  BGMsource->mute = volume.Mute;
  for (auto& s : SEsources) s->mute = volume.Mute;
  for (auto& s : VoiceSources) s->mute = volume.Mute;
  BGMsource->volume = volume.BGM;
  for (auto& s : SEsources) s->volume = volume.SE;
  for (auto& s : VoiceSources) s->volume = volume.Voice;
}

void SoundManager::PlayBGM(int index) {
  if (index < 0 || index >= static_cast<int>(BGM.size())) return;
  if (BGMsource->clip == BGM[index]) return;  // already the music: it goes on where it is
  BGMsource->stop();
  BGMsource->clip = BGM[index];
  BGMsource->play();
}

void SoundManager::StopBGM() {
  BGMsource->stop();
  BGMsource->clip = {};
}

namespace {
void playOnFree(std::vector<engine::Handle<engine::AudioSource>>& sources, const engine::AudioClip& clip) {
  for (auto& s : sources) {
    if (s->isPlaying()) continue;
    s->clip = clip;
    s->play();
    return;
  }
  // All busy: the sound is dropped.
}

void stopAll(std::vector<engine::Handle<engine::AudioSource>>& sources) {
  for (auto& s : sources) {
    s->stop();
    s->clip = {};
  }
}
}  // namespace

void SoundManager::PlaySE(int index) {
  if (index < 0 || index >= static_cast<int>(SE.size())) return;
  playOnFree(SEsources, SE[index]);
}

void SoundManager::StopSE() { stopAll(SEsources); }

void SoundManager::PlayVoice(int index) {
  if (index < 0 || index >= static_cast<int>(Voice.size())) return;
  playOnFree(VoiceSources, Voice[index]);
}

void SoundManager::StopVoice() { stopAll(VoiceSources); }

void playSE(int index) { engine::need(SoundManager::Instance(), "no sound manager").PlaySE(index); }
void playBGM(int index) { engine::need(SoundManager::Instance(), "no sound manager").PlayBGM(index); }

static engine::Registrar reg([](engine::Registry& r) {
  r.add<SoundManager>("SoundManager")
      .field("BGM", &SoundManager::BGM)
      .field("SE", &SoundManager::SE)
      .field("Voice", &SoundManager::Voice)
      .statics([] { SoundManager::resetInstance(); });
});

}  // namespace game
