// The headless runner: `topple --headless --scene NAME [...]`.
#pragma once
#include <iosfwd>

#include "app/runner/Options.h"

namespace topple {

/// Runs the options' scene headless and writes the dump. Returns the exit
/// code: 0, 1 for a bad scene or content file, 2 for a bad argument or script.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace topple
