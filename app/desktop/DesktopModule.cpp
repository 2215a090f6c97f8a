// The desktop front-end's entry point as the `topple` executable finds it in
// topple-desktop.so. The module holds only the front-end and the SDL and GL
// backends; the engine, the game and the runner it calls are the executable's
// own (exported from it), so there is one registry and one set of statics.
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopEntry.h"

extern "C" int topple_desktop_run(int abi, const topple::Options* options, std::ostream* err) {
  if (abi != topple::kDesktopEntryAbi) return -1;
  return topple::runDesktop(*options, *err);
}
