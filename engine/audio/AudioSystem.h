// The audio system of a run: the listener volume, the clip library, the
// backend, and the bookkeeping of every source that sounds. At the end of
// every frame it ends voices whose clip has run out on the engine clock and
// gives the backend each voice's volume (source volume, mute, listener).
// Every play and one-shot started is remembered for the world dump ("sounds").
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  /// The global listener volume, 0..1, scaling every source; 1 at start.
  float listenerVolume() const { return listener_; }
  void setListenerVolume(float v);

  ClipLibrary& clips() { return clips_; }
  /// Replaces the backend (nullptr: silent). Voices sounding now go silent.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  /// Number of voices sounding now, over every source.
  size_t soundingVoices() const;

  /// One play or one-shot started on a source.
  struct Started {
    uint64_t frame = 0;  ///< the engine frame it was started in (as the log counts them)
    std::string path;    ///< the source's object path at that moment
    std::string clip;    ///< the clip's resource path
    bool oneShot = false;
  };
  /// Every play and one-shot started in this run, in order.
  const std::vector<Started>& started() const { return started_; }

  void onEndOfFrame() override;
  /// "sounds": [{"frame", "path", "clip", "one_shot"}], one entry per start.
  void dump(nlohmann::json& root) const override;

 private:
  friend class AudioSource;
  double now() const;
  /// Starts a voice of `source`; returns its length in seconds.
  void startVoice(AudioSource& source, bool oneShot, const AudioClip& clip);
  void stopVoices(AudioSource& source, bool oneShotsToo);
  float voiceVolume(const AudioSource& source) const;
  void track(AudioSource& source);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  ClipLibrary clips_;
  float listener_ = 1.0f;
  std::vector<Handle<AudioSource>> sources_;  // sources that have sounded, pruned each frame
  std::vector<Started> started_;
};

/// The audio system of `engine`; a silent one is added on first use when the run set up none.
AudioSystem& audioSystem(Engine& engine);

}  // namespace engine
