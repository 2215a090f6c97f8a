// How `topple` ends: one mapping from what went wrong to the exit code, for
// the headless runner and the desktop alike (README, "Exit codes").
#pragma once
#include <iosfwd>

namespace engine {
class Engine;
}

namespace topple {

constexpr int kExitOk = 0;
/// A bad scene or content file, or a run that cannot go on or did not do what
/// it was asked (no OpenGL, a dump or screenshot that cannot be or was not
/// written).
constexpr int kExitFailed = 1;
/// A bad argument, an unknown scene or a bad input-script line.
constexpr int kExitBadArgument = 2;
/// Another copy of the game holds the save folder.
constexpr int kExitSaveInUse = 3;
/// The save cannot be written: at start, or its last changes at exit.
constexpr int kExitSaveUnwritable = 4;
/// No window can be opened: no display, or no video driver that works.
constexpr int kExitNoWindow = 5;

/// For the exception being handled, thrown while starting a run: writes its
/// one line to `err` and returns the exit code. Call it in a catch block.
int reportStartFailure(std::ostream& err);

/// The last save of a run: kExitOk, or kExitSaveUnwritable when changes could
/// not be saved (the store names them in a line as it closes).
int saveAtExit(engine::Engine& engine);

}  // namespace topple
