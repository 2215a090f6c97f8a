// The headless runner: `topple --headless --scene NAME [...]`.
#pragma once
#include <iosfwd>

#include "app/runner/Options.h"

namespace topple {

/// Runs the options' scene headless and writes the dump (without --dump, one
/// summary line to `out` unless --quiet). Returns the exit
/// code: 0, 1 for a bad scene or content file, 2 for a bad argument or script,
/// 3 when another copy holds the save folder, 4 when the save cannot be
/// written (at start, or its last changes at the end).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace topple
