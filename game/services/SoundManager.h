// The sound manager on the persistent object tagged "SoundManager": one
// looping music source, 16 effect sources and 16 voice sources, reached by
// every player through SoundManager::Instance().
#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class SoundManager : public engine::Behaviour {
 public:
  /// The volume record; the scene data cannot hold it, so it keeps its defaults.
  struct SoundVolume {
    float BGM = 0.2f;
    float Voice = 1.0f;
    float SE = 1.0f;
    bool Mute = false;
    void Init() { *this = SoundVolume{}; }
  };

  static constexpr int kSources = 16;

  SoundVolume volume;
  std::vector<engine::AudioClip> BGM;
  std::vector<engine::AudioClip> SE;
  std::vector<engine::AudioClip> Voice;

  /// The manager of the run, found by type on first use; nullptr (after the
  /// error "SoundManager Instance Error" in the log) when there is none.
  static SoundManager* Instance();
  /// Forgets the cached manager (start of a run).
  static void resetInstance() { instance.reset(); }

  void onCreate() override;
  void onFrame() override;

  void PlayBGM(int index);
  void StopBGM();
  void PlaySE(int index);
  void StopSE();
  void PlayVoice(int index);
  void StopVoice();

  using Sources = std::array<engine::Handle<engine::AudioSource>, kSources>;
  /// The sources, for tests and tools.
  engine::AudioSource* musicSource() const { return BGMsource.get(); }
  const Sources& effectSources() const { return SEsources; }
  const Sources& voiceSources() const { return VoiceSources; }

 protected:
  static engine::Handle<SoundManager> instance;

 private:
  engine::Handle<engine::AudioSource> BGMsource;
  Sources SEsources;
  Sources VoiceSources;
  /// The sources as the last frame found them all, and the slot table's
  /// count of frees then: while nothing has been freed since, each handle
  /// still reads as it did, and the frame sets them without looking them up.
  struct Found {
    uint64_t frees = ~uint64_t(0);
    engine::AudioSource* music = nullptr;
    std::array<engine::AudioSource*, kSources> effects{}, voices{};
  };
  Found found_;
};

/// Plays effect `index` on the manager of the run; with none, the calling step ends there.
void playSE(int index);
/// Plays music `index` on the manager of the run; with none, the calling step ends there.
void playBGM(int index);

}  // namespace game
