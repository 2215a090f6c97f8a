// What the `topple` executable and the desktop module agree on: the entry
// point's name and signature, and a number that changes with them (and with
// `Options`), so a module left over from another build is refused instead
// of being called with the wrong layout.
#pragma once
#include <iosfwd>

#include "app/runner/Options.h"

namespace topple {

/// The module's file, next to the executable.
inline constexpr const char* kDesktopModuleFile = "topple-desktop.so";
inline constexpr const char* kDesktopEntryName = "topple_desktop_run";
inline constexpr int kDesktopEntryAbi = static_cast<int>(1000 + sizeof(Options));

/// Runs the desktop front-end; -1 when `abi` is not the module's own.
using DesktopEntry = int (*)(int abi, const Options* options, std::ostream* err);

}  // namespace topple
