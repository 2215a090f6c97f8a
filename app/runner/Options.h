// The command line of `topple`.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/platform/Platform.h"

namespace topple {

struct Options {
  bool headless = false;
  std::string scene;        ///< empty: stay in the first scene
  int frames = 600;
  double fps = 60;
  std::string input;        ///< input script
  std::string dataDir;      ///< save data folder
  std::string dump;         ///< world dump file ("-" for standard output)
  std::string platform = "desktop";
  std::string language;     ///< empty: from the locale (desktop) or "English" (headless)
  std::string screen = engine::defaultScreenSize();
  std::string deviceModel = "Desktop";  ///< the device model text the game sees
  std::string reachable = "wifi";
  uint32_t seed = 1;
  std::string content;      ///< folder with catalogue.json; empty: the built-in one
  std::string window = engine::defaultScreenSize();
  std::string screenshot;   ///< desktop: write frame `frames` as PNG and exit
  std::string ads = "ok";   ///< ad network stand-in: "ok" fills, "fail" fails every load
  int adLoadMs = 500;       ///< time an ad load takes, on the engine clock
  bool framesGiven = false;
  bool windowGiven = false;
  bool verbose = false;
  bool quiet = false;       ///< headless: no closing summary line
};

/// Parses the command line. Returns -1 to go on, or the exit code (0 after
/// --help, 2 after an error, with the message written to `err`).
int parseOptions(int argc, char** argv, Options& options, std::ostream& out, std::ostream& err);

/// "720x1280" → 720, 1280; false unless two positive integers.
bool parseSize(const std::string& text, int& w, int& h);

/// The default save folder: $XDG_DATA_HOME/topple, else ~/.local/share/topple.
std::string defaultDataDir();

}  // namespace topple
