// An audio source: a component that plays clips. `clip`, `loop`, `mute` and
// `volume` may be changed at any time; the audio system applies them to what
// is sounding at the end of every frame.
//
// Scene files:
//   {"type": "AudioSource", "clip": "Sounds/se_tap", "loop": false, "mute": false, "volume": 1}
//
// Timing follows the engine clock: a play lasts the clip's length (for ever
// while `loop` is set), whether or not a sound device is open, so isPlaying()
// is the same in headless runs and on the desktop.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioSourceSettings {
  AudioClip clip;       ///< the source's own clip, played by play()
  bool loop = false;    ///< play() repeats the clip until stop()
  bool mute = false;    ///< silences the source without stopping it
  float volume = 1.0f;  ///< 0..1, scaled by the listener volume
};

class AudioSource : public Component, public AudioSourceSettings {
 public:
  AudioSource() = default;
  explicit AudioSource(const AudioSourceSettings& s) : AudioSourceSettings(s) {}
  /// What a scene file sets, and a copy takes (not what is sounding).
  const AudioSourceSettings& settings() const { return *this; }

  /// Plays `clip` from its start, replacing what play() started before.
  /// One-shots already sounding go on.
  void play();
  /// Stops the clip started by play() and every one-shot of this source.
  void stop();
  /// Plays `c` once over whatever this source plays; `clip` is not changed.
  void playOneShot(const AudioClip& c);
  /// True while the clip started by play() or a one-shot is still sounding.
  bool isPlaying() const;

  std::string typeName() const override { return "AudioSource"; }
  std::unique_ptr<Component> clone() const override;
  void onDetach() override;
  void onActiveChanged(bool active) override;
  void dump(nlohmann::json& entry) const override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClip clip;
    double start = 0;
    double length = 0;
    bool oneShot = false;
    int channel = -1;  ///< backend channel, -1 when silent
  };
  bool sounding(const Voice& v, double now) const;
  std::vector<Voice> voices_;
};

}  // namespace engine
