#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace engine {

bool AudioSource::sounding(const Voice& v, double now) const {
  if (!v.oneShot && loop) return true;
  return now < v.start + v.length - 1e-9;
}

void AudioSource::play() {
  AudioSystem& sys = audioSystem(engine());
  sys.stopVoices(*this, false);
  if (clip.empty()) return;
  sys.startVoice(*this, false, clip);
}

void AudioSource::stop() {
  if (voices_.empty()) return;
  audioSystem(engine()).stopVoices(*this, true);
}

void AudioSource::playOneShot(const AudioClip& c) {
  if (c.empty()) return;
  audioSystem(engine()).startVoice(*this, true, c);
}

bool AudioSource::isPlaying() const {
  if (voices_.empty()) return false;
  double now = engine().clock().time();
  for (const Voice& v : voices_)
    if (sounding(v, now)) return true;
  return false;
}

std::unique_ptr<Component> AudioSource::clone() const {
  auto a = std::make_unique<AudioSource>();
  a->clip = clip;
  a->loop = loop;
  a->mute = mute;
  a->volume = volume;
  return a;
}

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
  list.push_back({{"clip", clip.path}, {"loop", loop}, {"playing", isPlaying()}});
}

const Registrar audioComponents([](Registry& r) {
  r.addComponentType("AudioSource", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "clip", "loop", "mute", "volume"});
    auto a = std::make_unique<AudioSource>();
    a->clip.path = c.optString("clip", "");
    a->loop = c.optBool("loop", false);
    a->mute = c.optBool("mute", false);
    a->volume = c.optFloat("volume", 1.0f);
    return a;
  });
});

}  // namespace engine
