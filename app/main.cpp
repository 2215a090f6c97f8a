// topple: the game. With --headless it runs the headless runner, otherwise
// the desktop front-end in a window, loaded from the module next to the
// executable only then.
#include <iostream>

#include "app/launch/DesktopLoader.h"
#include "app/runner/Headless.h"
#include "app/runner/Options.h"

int main(int argc, char** argv) {
  topple::Options options;
  int code = topple::parseOptions(argc, argv, options, std::cout, std::cerr);
  if (code >= 0) return code;
  if (options.headless) return topple::runHeadless(options, std::cout, std::cerr);
  return topple::runDesktopModule(options, std::cerr);
}
