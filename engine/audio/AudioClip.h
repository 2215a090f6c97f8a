// Audio clips. A clip is named by its resource path ("Sounds/se_tap"), held in
// behaviour fields and scene files as an engine::AssetRef; the clip library of
// the audio system turns the path into sound data (see ClipLibrary.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace engine {

/// A clip reference: its resource path. Empty = no clip.
using AudioClip = AssetRef;

/// The sound of one clip, as the mixer plays it.
struct ClipData {
  std::string path;              ///< the resource path it was resolved from
  double lengthSeconds = 0;      ///< playing time; a source plays the clip this long
  int sampleRate = 22050;        ///< samples per second of `samples`
  std::vector<int16_t> samples;  ///< mono 16-bit PCM (empty when `file` holds the sound)
  std::string file;              ///< a WAV file to play instead of `samples`; empty for generated clips
};

}  // namespace engine
