// The desktop front-end: a window, the mouse and touch as the engine's
// pointer, the steady clock, the loop at the target frame rate.
#pragma once
#include <iosfwd>

#include "app/runner/Options.h"

namespace topple {

/// Runs the game in a window until it is closed. Returns the exit code.
int runDesktop(const Options& options, std::ostream& err);

}  // namespace topple
