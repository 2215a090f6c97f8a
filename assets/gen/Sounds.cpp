// Short synthesized sounds and two music loops, as 16-bit mono PCM WAV.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

// Sizes the buffers, turns seconds into sample indexes and goes into the WAV header, so a change
// here keeps length, pitch and playback speed in step.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

struct Sound {
  std::vector<float> s;
  // The buffer starts silent, and a fraction of a sample is dropped from the length.
  explicit Sound(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
  // Mixes instead of overwriting, so notes can overlap. Samples past the end are dropped, which
  // lets a note run over the buffer by a rounding error.
  void add(size_t i, float v) {
    if (i < s.size()) s[i] += v;
  }
};

// Repeatable noise in [-1, 1].
struct Noise {
  uint32_t state;
  float next() {
    // Unsigned overflow wraps modulo 2^32, so a given seed yields the same sequence on each build.
    state = state * 1664525U + 1013904223U;
    // The low bits of such a generator repeat soonest, so they are shifted out. The 24 left fit a
    // float exactly: 0 gives -1, 8388608 gives 0.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
float midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// One note: a sum of harmonics with an attack and an exponential fall that
// reaches silence exactly at its end, so loops join without a click.
void note(Sound& snd, float start, float length, float freq, float level, float bright, float decay) {
  size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // A 6 ms linear rise avoids a click at the start. The last factor falls in a straight line
    // from 1 to 1/n, whatever the decay leaves.
    float env = std::min(1.0f, t / 0.006f) * std::exp(-t * decay) * (1.0f - static_cast<float>(i) / n);
    // Adds the second and third harmonics. With bright at 0.6 they weigh 0.3 and 0.15; at 0 a pure
    // sine is left.
    float v = std::sin(2 * kPi * freq * t) + bright * 0.5f * std::sin(4 * kPi * freq * t) +
              bright * 0.25f * std::sin(6 * kPi * freq * t);
    snd.add(a + i, v * env * level);
  }
}

void write(const Sound& snd, const std::string& out, const std::string& rel, std::vector<std::string>& list) {
  std::filesystem::path file = std::filesystem::path(out) / rel;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  // WAV numbers are little-endian, so bytes go out lowest first whatever the host's order.
  auto u32 = [&](uint32_t v) { f.put(static_cast<char>(v)).put(static_cast<char>(v >> 8)).put(static_cast<char>(v >> 16)).put(static_cast<char>(v >> 24)); };
  auto u16 = [&](uint16_t v) { f.put(static_cast<char>(v)).put(static_cast<char>(v >> 8)); };
  uint32_t bytes = static_cast<uint32_t>(snd.s.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float v : snd.s) {
    // Overlapping notes can sum past 1, which would overflow 16 bits once scaled, so peaks are
    // clipped.
    float c = std::fmax(-1.0f, std::fmin(1.0f, v));
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000.0f))));
  }
  if (!f) throw std::runtime_error("cannot write " + file.string());
  list.push_back(rel);
}

// Each chord lasts four beats and the buffer ends with the last one. Four chords at 112 bpm make
// 16 beats, about 8.57 s.
Sound loop(float bpm, const int (*chords)[3], int chordCount, int bassShift, float level) {
  float beat = 60.0f / bpm;
  int beats = chordCount * 4;
  Sound snd(beat * beats);
  for (int c = 0; c < chordCount; ++c) {
    float t0 = c * 4 * beat;
    // Bass on every beat, arpeggio on every half beat.
    for (int b = 0; b < 4; ++b) note(snd, t0 + b * beat, beat * 0.95f, midi(chords[c][0] - 12 + bassShift), level * 0.9f, 0.3f, 3.0f);
    for (int k = 0; k < 8; ++k) {
      // Cycles through the three chord tones, an octave up in the second half: {60, 64, 67} plays
      // 60, 64, 67, 60, 76, 79, 72, 76.
      int tone = chords[c][k % 3] + (k >= 4 ? 12 : 0);
      note(snd, t0 + k * beat / 2, beat / 2 * 0.95f, midi(tone), level * 0.45f, 0.6f, 6.0f);
    }
  }
  return snd;
}

}  // namespace

std::vector<std::string> writeSounds(const std::string& out) {
  std::vector<std::string> files;
  {
    Sound s(0.08f);
    Noise n{7};
    for (size_t i = 0; i < s.s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // The noise is damped by both exponentials, so it is a brief click on top of the longer 1400
      // Hz tone.
      s.s[i] = (std::sin(2 * kPi * 1400 * t) * 0.6f + n.next() * 0.25f * std::exp(-t * 200)) * std::exp(-t * 55) * 0.8f;
    }
    write(s, out, "Sounds/se_tap.wav", files);
  }
  {
    Sound s(0.28f);
    Noise n{11};
    float low = 0;
    for (size_t i = 0; i < s.s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float k = 0.05f + 0.35f * t / 0.28f;  // the filter opens as the whoosh passes
      // One-pole low-pass: low moves a fraction k of the way to the new noise value, so a small k
      // sounds dull and a larger one brighter.
      low += k * (n.next() - low);
      // Half a sine wave over the whole length, silent at both ends and loudest at 0.14 s.
      s.s[i] = low * std::sin(kPi * t / 0.28f) * 1.6f;
    }
    write(s, out, "Sounds/se_throw.wav", files);
  }
  {
    Sound s(0.18f);
    Noise n{13};
    for (size_t i = 0; i < s.s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float f = 150 - 60 * t / 0.18f;
      s.s[i] = (std::sin(2 * kPi * f * t) * 0.9f + n.next() * 0.4f * std::exp(-t * 90)) * std::exp(-t * 22) * 0.9f;
    }
    write(s, out, "Sounds/se_hit.wav", files);
  }
  {
    Sound s(0.45f);
    int notes[3] = {88, 91, 96};
    // Each start is 0.07 s later and each length shorter by as much, so the three notes end
    // together.
    for (int i = 0; i < 3; ++i) note(s, i * 0.07f, 0.45f - i * 0.07f, midi(notes[i]), 0.35f, 0.8f, 7.0f);
    write(s, out, "Sounds/se_reward.wav", files);
  }
  {
    Sound s(1.3f);
    int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) note(s, i * 0.12f, 1.3f - i * 0.12f, midi(notes[i]), 0.3f, 0.7f, 2.5f);
    note(s, 0.48f, 0.8f, midi(88), 0.2f, 0.5f, 3.0f);
    write(s, out, "Sounds/se_clear.wav", files);
  }
  {
    Sound s(1.4f);
    int notes[3] = {67, 64, 60};
    // The first two notes overlap the next by 0.02 s; the last is held to the end of the buffer.
    for (int i = 0; i < 3; ++i) note(s, i * 0.3f, i == 2 ? 0.8f : 0.32f, midi(notes[i]), 0.35f, 0.2f, 2.0f);
    note(s, 0.6f, 0.8f, midi(48), 0.25f, 0.1f, 2.0f);
    write(s, out, "Sounds/se_gameover.wav", files);
  }
  {
    static const int title[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    write(loop(112, title, 4, 0, 0.22f), out, "Sounds/bgm_title.wav", files);
  }
  {
    static const int stage[4][3] = {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
    write(loop(126, stage, 4, 0, 0.2f), out, "Sounds/bgm_stage.wav", files);
  }
  return files;
}

}  // namespace assetgen
