// Where sound goes: the audio system hands each sounding voice to a backend.
// The silent backend plays nothing (headless runs, no sound device); the SDL
// backend (engine/audio/sdl/) mixes to the sound device. Timing never comes
// from the backend: the audio system follows the engine clock.
#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` at `volume` (0..1, listener volume included); returns a
  /// channel, or -1 when nothing plays.
  virtual int start(const ClipData& clip, bool loop, float volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, float volume) = 0;
};

class SilentBackend : public AudioBackend {
 public:
  int start(const ClipData&, bool, float) override { return -1; }
  void stop(int) override {}
  void setVolume(int, float) override {}
};

}  // namespace engine
