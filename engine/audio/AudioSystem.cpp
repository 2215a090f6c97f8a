/*
 * Keeps the voices of every tracked source in step with the engine clock and passes them to a
 * replaceable backend. Starting a voice records it, resolves its clip, stores the voice in the
 * source and lists the source by handle. The end-of-frame pass then ends expired voices, refreshes
 * the volume of the others and drops handles whose source is gone.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioSystem::~AudioSystem() = default;

double AudioSystem::now() const { return engine_.clock().time(); }

void AudioSystem::setListenerVolume(float v) { listener_ = std::clamp(v, 0.0f, 1.0f); }

// A channel number means something only to the backend that gave it out, so each is stopped there
// and reset to -1 before the swap. The voices themselves stay in their sources and keep their
// timing, so isPlaying() gives the same answer as before.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  for (auto& h : sources_)
    if (AudioSource* s = h.get())
      for (auto& v : s->voices_)
        if (v.channel >= 0) {
          backend_->stop(v.channel);
          v.channel = -1;
        }
  backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

// The source volume is clamped before it is scaled: 1.5 under a listener volume of 0.5 gives 0.5,
// not 0.75.
float AudioSystem::voiceVolume(const AudioSource& s) const {
  return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * listener_;
}

// A source is listed once at most; a second entry would make soundingVoices() count its voices
// twice.
void AudioSystem::track(AudioSource& source) {
  Handle<AudioSource> h(&source);
  if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::startVoice(AudioSource& source, bool oneShot, const AudioClip& clip) {
  // Recorded before the clip is resolved, so a start that turns out silent appears in the dump
  // too.
  started_.push_back({engine_.frameCount(), source.gameObject().path(), clip.path, oneShot});
  AudioSource::Voice v;
  v.clip = clip;
  v.start = now();
  v.oneShot = oneShot;
  // A clip that does not resolve still gets a voice, with length 0 and channel -1. A one-shot of
  // that kind is removed at the next end of frame, while a looping play() counts as playing until
  // it is stopped.
  if (auto data = clips_.resolve(clip, engine_.log())) {
    v.length = data->lengthSeconds;
    v.channel = backend_->start(*data, !oneShot && source.loop, voiceVolume(source));
  }
  source.voices_.push_back(v);
  track(source);
}

void AudioSystem::stopVoices(AudioSource& source, bool oneShotsToo) {
  auto& vs = source.voices_;
  for (auto it = vs.begin(); it != vs.end();) {
    if (oneShotsToo || !it->oneShot) {
      if (it->channel >= 0) backend_->stop(it->channel);
      it = vs.erase(it);
    } else {
      ++it;
    }
  }
}

size_t AudioSystem::soundingVoices() const {
  size_t n = 0;
  double t = now();
  for (auto& h : sources_)
    if (AudioSource* s = h.get())
      for (auto& v : s->voices_)
        if (s->sounding(v, t)) ++n;
  return n;
}

void AudioSystem::onEndOfFrame() {
  // Runs after the clock's frame time was used by this frame's steps; voices
  // whose clip ran out by the next frame's time are ended then, so a clip of
  // length L started at time t is playing in every frame before t + L.
  double t = now();
  // Both loops erase while they walk, so they step forward only when nothing was erased. A source
  // without voices stays listed as long as its handle resolves.
  for (auto it = sources_.begin(); it != sources_.end();) {
    AudioSource* s = it->get();
    if (!s) {
      it = sources_.erase(it);
      continue;
    }
    auto& vs = s->voices_;
    for (auto v = vs.begin(); v != vs.end();) {
      if (!s->sounding(*v, t)) {
        if (v->channel >= 0) backend_->stop(v->channel);
        v = vs.erase(v);
      } else {
        if (v->channel >= 0) backend_->setVolume(v->channel, voiceVolume(*s));
        ++v;
      }
    }
    ++it;
  }
}

void AudioSystem::dump(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Started& s : started_)
    list.push_back({{"frame", s.frame}, {"path", s.path}, {"clip", s.clip}, {"one_shot", s.oneShot}});
  root["sounds"] = list;
}

AudioSystem& audioSystem(Engine& engine) {
  if (auto* s = engine.system<AudioSystem>()) return *s;
  return engine.addSystem<AudioSystem>(engine);
}

}  // namespace engine
