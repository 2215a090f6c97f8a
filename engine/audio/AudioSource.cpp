/*
 * Turns the calls made on a source into voices, which the audio system adds to and removes from
 * the source's own voices_ list. Whether a voice still sounds is worked out from the engine clock
 * and never asked of the backend. One field table serves both the scene reader and the dump, and
 * detaching or deactivating the source ends in stop().
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/SettingsFields.h"

namespace engine {

namespace {
// The scene file: {"type": "AudioSource", "clip": "Sounds/se_tap", "loop": false, "mute": false, "volume": 1}.
const SettingsFields<AudioSourceSettings>& audioSourceFields() {
  using S = AudioSourceSettings;
  // Built on the first call, so the registrar at the end can use it whatever the order in which
  // static objects are set up.
  static const SettingsFields<S> f =
      SettingsFields<S>()
          .field("clip", [](const JsonCursor& v, S& s, RefResolver&) { s.clip.path = v.asString(); })
          .dumped("clip", [](const S& s) { return nlohmann::json(s.clip.path); })
          .field("loop", &S::loop)
          .dumped()
          .field("mute", &S::mute)
          .field("volume", &S::volume);
  return f;
}
}  // namespace

// The loop flag is read live, so clearing it ends a voice already past its length. The 1e-9 keeps
// rounding from adding a frame: start 2 and length 0.5 has ended at 2.5, and also a hair before.
bool AudioSource::sounding(const Voice& v, double now) const {
  if (!v.oneShot && loop) return true;
  return now < v.start + v.length - 1e-9;
}

void AudioSource::play() {
  AudioSystem& sys = audioSystem(engine());
  // Comes before the empty check, so play() without a clip still ends the earlier one.
  sys.stopVoices(*this, false);
  if (clip.empty()) return;
  sys.startVoice(*this, false, clip);
}

void AudioSource::stop() {
  // Also keeps a source that never played from creating the audio system when it is detached.
  if (voices_.empty()) return;
  audioSystem(engine()).stopVoices(*this, true);
}

void AudioSource::playOneShot(const AudioClip& c) {
  if (c.empty()) return;
  audioSystem(engine()).startVoice(*this, true, c);
}

bool AudioSource::isPlaying() const {
  // Ended voices stay in the list until the end of the frame, so a non-empty list alone proves
  // nothing.
  if (voices_.empty()) return false;
  double now = engine().clock().time();
  for (const Voice& v : voices_)
    if (sounding(v, now)) return true;
  return false;
}

std::unique_ptr<Component> AudioSource::clone() const { return std::make_unique<AudioSource>(settings()); }

void AudioSource::onDetach() { stop(); }

void AudioSource::onActiveChanged(bool active) {
  if (!active) stop();
}

void AudioSource::dump(nlohmann::json& entry) const {
  // Only sources that hold or play something: the sound manager's idle
  // effect sources would only add noise.
  if (clip.empty() && voices_.empty()) return;
  nlohmann::json& list = entry["audio"];
  if (!list.is_array()) list = nlohmann::json::array();
  nlohmann::json source = audioSourceFields().dump(*this);
  source["playing"] = isPlaying();
  list.push_back(source);
}

const Registrar audioComponents([](Registry& r) {
  r.addComponentType("AudioSource", audioSourceFields().readerOf<AudioSource>());
});

}  // namespace engine
