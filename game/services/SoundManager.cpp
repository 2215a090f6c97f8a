#include "game/services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

engine::Handle<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
  // The cached manager is used only while its object lives. Otherwise the search runs again, and
  // after a failed search it is repeated, with its log line, at the next call.
  if (SoundManager* m = instance.get(); m && !m->gameObject().destroyed()) return m;
  engine::Engine& e = engine::Engine::current();
  instance = e.findObjectOfType<SoundManager>();
  if (!instance.get()) e.log().error("SoundManager Instance Error");
  return instance.get();
}

void SoundManager::onCreate() {
  // The tagged object counts itself, so a lone manager gives 1 and a second one gives 2.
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

void SoundManager::onFrame() {
  // Every frame, so that a change of the volume record takes effect at once.
  // The sources the last frame found are set as they are while nothing has
  // been freed since (see Found). Otherwise each is looked up again as its
  // mute is set: a missing one (the scene's code destroyed it) stops the
  // frame's setting there, with the sources before it muted or not.
  const SoundVolume v = volume;
  Found& f = found_;
  if (f.frees == engine::SlotTable::frees()) {
    f.music->mute = v.Mute;
    for (engine::AudioSource* s : f.effects) s->mute = v.Mute;
    for (engine::AudioSource* s : f.voices) s->mute = v.Mute;
  } else {
    f.frees = ~uint64_t(0);
    (f.music = BGMsource.require())->mute = v.Mute;
    for (size_t i = 0; i < kSources; ++i) (f.effects[i] = SEsources[i].require())->mute = v.Mute;
    for (size_t i = 0; i < kSources; ++i) (f.voices[i] = VoiceSources[i].require())->mute = v.Mute;
    f.frees = engine::SlotTable::frees();
  }
  f.music->volume = v.BGM;
  for (engine::AudioSource* s : f.effects) s->volume = v.SE;
  for (engine::AudioSource* s : f.voices) s->volume = v.Voice;
}

void SoundManager::PlayBGM(int index) {
  // An index outside the list is ignored, so an empty list plays nothing.
  if (index < 0 || index >= static_cast<int>(BGM.size())) return;
  if (BGMsource->clip == BGM[index]) return;  // already the music: it goes on where it is
  BGMsource->stop();
  BGMsource->clip = BGM[index];
  BGMsource->play();
}

void SoundManager::StopBGM() {
  BGMsource->stop();
  // Without this, the same-clip test in PlayBGM would return early and the stopped music could not
  // be started again.
  BGMsource->clip = {};
}

namespace {
void playOnFree(SoundManager::Sources& sources, const engine::AudioClip& clip) {
  for (auto& s : sources) {
    if (s->isPlaying()) continue;
    s->clip = clip;
    s->play();
    return;
  }
  // All busy: the sound is dropped.
}

void stopAll(SoundManager::Sources& sources) {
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
