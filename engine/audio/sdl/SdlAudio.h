// The desktop's sound device, through SDL2_mixer. Linked into topple_desktop
// only; the desktop front-end installs it:
//   engine::audioSystem(eng).setBackend(engine::openSdlAudio(eng.log()));
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Log;

/// Opens the default sound device. Without one (no sound card, no driver)
/// it writes one line to `log` and returns nullptr: the game runs silent.
std::unique_ptr<AudioBackend> openSdlAudio(Log& log);

}  // namespace engine
