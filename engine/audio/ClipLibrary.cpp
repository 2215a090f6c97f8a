/*
 * Finds or makes the sound data for a clip path and remembers the answer. resolve() checks the
 * path, asks the file lookup for a WAV and measures it from its chunk headers, and failing that
 * builds samples from the tone registered for the path. File clips carry a file name and a length,
 * leaving the decoding to the player, while generated clips carry the samples themselves. Changing
 * a tone or the lookup drops the cached results it could affect.
 */
#include "engine/audio/ClipLibrary.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/FolderFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr int kToneRate = 22050;

std::shared_ptr<ClipData> generate(const std::string& path, const ToneSpec& t) {
  auto d = std::make_shared<ClipData>();
  d->path = path;
  d->sampleRate = kToneRate;
  size_t n = static_cast<size_t>(std::lround(static_cast<double>(t.seconds) * kToneRate));
  d->lengthSeconds = static_cast<double>(n) / kToneRate;  // exactly what the samples last
  d->samples.resize(n);
  int notes = t.notes < 1 ? 1 : t.notes;
  // The + 1 keeps perNote above zero for an empty tone and the note index below `notes`. With 4
  // notes over 0.6 s, n is 13230 and perNote 3308, so the last sample falls in note 3.
  size_t perNote = n / static_cast<size_t>(notes) + 1;
  // A major arpeggio: each note a third or fourth above the last, so music loops sound like music.
  static const float steps[] = {1.0f, 1.25f, 1.5f, 2.0f, 1.5f, 1.25f};
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t note = i / perNote;
    // The steps repeat after six notes: in an 8-note loop at 262 Hz, notes 6 and 7 are 262 and
    // 327.5 Hz again.
    float f = t.frequency * steps[note % 6];
    float inNote = static_cast<float>(i % perNote) / static_cast<float>(perNote);
    // The attack takes the first fiftieth of the note. The level is near zero at both ends, so
    // notes join without a click.
    float env = (1.0f - inNote) * std::min(1.0f, inNote * 50.0f);  // soft attack, linear fade
    // The phase is summed rather than computed from i, so the wave does not jump when the
    // frequency changes.
    phase += 2.0 * M_PI * f / kToneRate;
    d->samples[i] = static_cast<int16_t>(std::sin(phase) * env * t.level * 32767.0f);
  }
  return d;
}

// Lowest byte first, whatever the byte order of the machine. The top byte is widened before the
// shift, since as an int it could run into the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

ClipLibrary::ClipLibrary() {
  lookup_ = [](const std::string& path) { return resourceFile(path, ResourceKind::Sound); };
  // Stand-in sounds until sound files are given: short tones for the effects,
  // arpeggio loops for the music.
  tones_[clips::kMusicTitle] = {262, 4.0f, 8, 0.25f};
  tones_[clips::kMusicStage] = {330, 4.0f, 8, 0.25f};
  tones_[clips::kTap] = {880, 0.08f, 1, 0.4f};
  tones_[clips::kReward] = {660, 0.6f, 4, 0.4f};
  tones_[clips::kClear] = {523, 1.2f, 4, 0.4f};
  tones_[clips::kGameOver] = {196, 1.2f, 3, 0.4f};
  tones_[clips::kThrow] = {440, 0.12f, 1, 0.3f};
  tones_[clips::kHit] = {150, 0.1f, 1, 0.5f};
}

ClipLibrary::FileLookup ClipLibrary::folderLookup(const std::string& folder) {
  return [folder](const std::string& path) { return fileInFolder(folder, path + ".wav"); };
}

void ClipLibrary::setTone(const std::string& path, ToneSpec tone) {
  tones_[path] = tone;
  cache_.erase(path);
}

bool ClipLibrary::validPath(const std::string& path) { return validResourcePath(path); }

// Walks the chunks until it meets the data chunk and works from the size declared there, without
// reading the sound. Reaching the end of the file first gives -1.
double ClipLibrary::wavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return -1;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return -1;
  uint32_t rate = 0, bytesPerFrame = 0;
  for (;;) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return -1;
    uint32_t size = le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      uint16_t channels = le16(fmt + 2), bits = le16(fmt + 14);
      rate = le32(fmt + 4);
      // Sample sizes round up to whole bytes: 12-bit stereo takes 4 bytes per frame.
      bytesPerFrame = channels * ((bits + 7u) / 8u);
      // Skips what is left of the format chunk. RIFF pads chunks of odd size with one byte, which
      // size & 1 adds; without it the next header would be read one byte off.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      // The format chunk has to come before the data, or there is nothing to divide by.
      if (rate == 0 || bytesPerFrame == 0) return -1;
      // For example, 88200 bytes of 16-bit stereo at 44100 Hz are 22050 frames, or 0.5 s.
      return static_cast<double>(size / bytesPerFrame) / rate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
    if (!in) return -1;
  }
}

std::shared_ptr<const ClipData> ClipLibrary::resolve(const AudioClip& clip, Log& log) {
  if (clip.empty()) return nullptr;
  if (auto it = cache_.find(clip.path); it != cache_.end()) return it->second;
  std::shared_ptr<const ClipData> found;
  if (!validPath(clip.path)) {
    ModuleLog(log, "audio").warning("clip '" + clip.path + "' is not a resource path; it plays as silence");
  } else {
    std::string file = lookup_ ? lookup_(clip.path) : std::string();
    double len = file.empty() ? -1 : wavLength(file);
    // A WAV of length 0 still counts as found; only a negative length falls through to the tones.
    if (len >= 0) {
      auto d = std::make_shared<ClipData>();
      d->path = clip.path;
      d->file = file;
      d->lengthSeconds = len;
      found = d;
    } else if (auto t = tones_.find(clip.path); t != tones_.end()) {
      found = generate(clip.path, t->second);
    } else {
      ModuleLog(log, "audio").warning("clip '" + clip.path + "' not found; it plays as silence");
    }
  }
  cache_[clip.path] = found;
  return found;
}

}  // namespace engine
