// Loads the desktop front-end on demand. Its libraries (SDL, the mixer and its
// codecs, the sound servers, X11, wayland, OpenGL) are dependencies of the
// module only, so a headless run never maps them.
#pragma once
#include <iosfwd>
#include <string>

#include "app/runner/Options.h"

namespace topple {

/// The desktop module's path: the file next to the executable `exePath`
/// (the directory up to its last '/'); empty when `exePath` has none.
std::string desktopModulePath(const std::string& exePath);

/// Loads the module next to the running executable (its path from
/// /proc/self/exe, never from the command line or the environment) and runs
/// the desktop front-end. A module that cannot be loaded is one line on `err`
/// and exit code 1.
int runDesktopModule(const Options& options, std::ostream& err);

}  // namespace topple
