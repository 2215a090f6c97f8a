// Turns a clip's resource path into sound data. A path is looked up in this
// order: a WAV file found by the file lookup (by default the engine's
// resource lookup, engine/core/Resources.h: "Sounds/x" is Sounds/x.wav in
// the asset folder), then the built-in generated tones. A path that resolves to nothing logs one line
// and plays as silence of length 0.
//
// Clip paths follow the engine's rule for resource paths (Resources.h), so a
// scene value can never name a file outside the asset folder.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Log;

/// A generated sound: a sine tone (or, with `notes`, a short arpeggio that
/// repeats for `seconds`), with a fade-out.
struct ToneSpec {
  float frequency = 440;  ///< Hz of the first note
  float seconds = 0.2f;   ///< total length
  int notes = 1;          ///< notes of rising pitch spread over `seconds`
  float level = 0.4f;     ///< peak amplitude 0..1
};

class ClipLibrary {
 public:
  /// The file lookup: resource path → WAV file to play, or "" when there is none.
  using FileLookup = std::function<std::string(const std::string& path)>;

  ClipLibrary();
  /// Where clip files come from (nullptr: none, generated tones only).
  void setFileLookup(FileLookup lookup) { lookup_ = std::move(lookup); cache_.clear(); }
  /// A file lookup for `<folder>/<path>.wav` (inside the folder after symbolic links).
  static FileLookup folderLookup(const std::string& folder);
  /// Adds or replaces the generated sound of `path`.
  void setTone(const std::string& path, ToneSpec tone);

  /// The clip's data, cached; nullptr (after one log line per path) when the
  /// path resolves to nothing or is not a valid resource path.
  std::shared_ptr<const ClipData> resolve(const AudioClip& clip, Log& log);

  /// The engine's resource-path rule (validResourcePath).
  static bool validPath(const std::string& path);
  /// Length in seconds of a PCM WAV file; negative when it is not one.
  static double wavLength(const std::string& file);

 private:
  FileLookup lookup_;
  std::map<std::string, ToneSpec> tones_;
  std::map<std::string, std::shared_ptr<const ClipData>> cache_;  // nullptr = known missing
};

/// The resource paths of the game's sounds (the sound manager's clips and
/// the sounds behaviours play themselves).
namespace clips {
inline constexpr const char* kMusicTitle = "Sounds/bgm_title";
inline constexpr const char* kMusicStage = "Sounds/bgm_stage";
inline constexpr const char* kTap = "Sounds/se_tap";
inline constexpr const char* kReward = "Sounds/se_reward";
inline constexpr const char* kClear = "Sounds/se_clear";
inline constexpr const char* kGameOver = "Sounds/se_gameover";
inline constexpr const char* kThrow = "Sounds/se_throw";
inline constexpr const char* kHit = "Sounds/se_hit";
}  // namespace clips

}  // namespace engine
