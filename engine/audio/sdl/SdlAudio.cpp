#include "engine/audio/sdl/SdlAudio.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 64;

/// A RIFF/WAVE image of mono 16-bit samples, so SDL_mixer converts it to the device format.
std::vector<uint8_t> wavImage(const ClipData& c) {
  auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto put16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
  std::vector<uint8_t> v;
  v.reserve(44 + dataBytes);
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  put32(v, 36 + dataBytes);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(v, 16);
  put16(v, 1);  // PCM
  put16(v, 1);  // mono
  put32(v, static_cast<uint32_t>(c.sampleRate));
  put32(v, static_cast<uint32_t>(c.sampleRate * 2));
  put16(v, 2);
  put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  put32(v, dataBytes);
  for (int16_t s : c.samples) put16(v, static_cast<uint16_t>(s));
  return v;
}

class SdlAudioBackend : public AudioBackend {
 public:
  explicit SdlAudioBackend(Log& log) : log_(log, "audio") {}
  ~SdlAudioBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [_, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int start(const ClipData& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: this one stays silent
    Mix_Volume(ch, toMix(volume));
    // The id carries a generation, so a late stop of an ended voice never
    // cuts the voice that SDL has since put on the same channel.
    uint32_t gen = ++generation_[ch];
    return static_cast<int>((gen & 0x7fffff) << 8 | static_cast<uint32_t>(ch));
  }

  void stop(int id) override {
    if (int ch = current(id); ch >= 0) Mix_HaltChannel(ch);
  }

  void setVolume(int id, float volume) override {
    if (int ch = current(id); ch >= 0) Mix_Volume(ch, toMix(volume));
  }

 private:
  static int toMix(float v) { return static_cast<int>((v < 0 ? 0 : v > 1 ? 1 : v) * MIX_MAX_VOLUME + 0.5f); }

  int current(int id) const {
    if (id < 0) return -1;
    int ch = id & 0xff;
    if (ch >= kChannels) return -1;
    return (generation_[ch] & 0x7fffff) == (static_cast<uint32_t>(id) >> 8) ? ch : -1;
  }

  Mix_Chunk* chunkFor(const ClipData& clip) {
    auto it = chunks_.find(clip.path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.file.empty()) {
      chunk = Mix_LoadWAV(clip.file.c_str());
    } else if (!clip.samples.empty()) {
      std::vector<uint8_t> img = wavImage(clip);
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(img.data(), static_cast<int>(img.size())), 1);
    }
    if (!chunk && (!clip.samples.empty() || !clip.file.empty()))
      log_.warning("cannot decode clip '" + clip.path + "': " + Mix_GetError());
    chunks_[clip.path] = chunk;
    return chunk;
  }

  ModuleLog log_;
  std::map<std::string, Mix_Chunk*> chunks_;
  uint32_t generation_[kChannels] = {};
};

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card, ALSA writes each step of its failed configuration
/// lookup straight to stderr ("ALSA lib conf.c: ..."). SDL loads the library
/// by name; the same copy, loaded here first, gets a handler that drops those
/// lines: the game reports the missing device in one line of its own.
void quietAlsa() {
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return true;  // no ALSA: nothing to quiet
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&ignoreAlsaMessage);
    return true;  // the library stays loaded: it holds the handler
  }();
  (void)done;
}

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudio(Log& log) {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ModuleLog(log, "audio").warning(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    ModuleLog(log, "audio").warning(std::string("no sound device (") + Mix_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlAudioBackend>(log);
}

}  // namespace engine
