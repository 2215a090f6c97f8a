// Runs the built `topple` binary in a window for the GL tests: without a
// display through SDL's offscreen driver, or under Xvfb for the X11 path.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"

namespace desktop_test {

struct RunResult {
  int exitCode = -1;
  std::string err;  ///< what the program wrote to standard error
};

/// Offscreen: SDL's offscreen driver; Xvfb: an X server of 1280 × 1400;
/// None: no display and no video driver named.
enum class Display { Offscreen, Xvfb, None };

/// How a run is started, beyond its display.
struct Setup {
  Display display = Display::Offscreen;
  std::string xvfbScreen = "1280x1400x24";  ///< the X server's screen, WxHxDEPTH
  std::vector<std::pair<std::string, std::string>> env;  ///< set last, over the defaults
};

/// A started run: its process and the file its standard error goes to.
struct Running {
  int pid = -1;
  std::string errFile;
};

/// Starts `topple ARGS...` (no shell); sound always goes to SDL's dummy driver.
Running startTopple(const std::vector<std::string>& args, Display display = Display::Offscreen);
Running startTopple(const std::vector<std::string>& args, const Setup& setup);
/// Waits for a started run to end.
RunResult waitTopple(Running& run);
/// Starts and waits.
RunResult runTopple(const std::vector<std::string>& args, Display display = Display::Offscreen);
RunResult runTopple(const std::vector<std::string>& args, const Setup& setup);
/// True when xvfb-run can be found on PATH.
bool haveXvfb();
/// The fixture folder tests/fixtures/render/<name>.
std::string fixture(const std::string& name);
/// Reads a PNG written by a run; an empty bitmap when it cannot.
engine::Bitmap readPng(const std::string& file);
/// The colour at (x, y) counted from the top-left, as screenshots are usually described.
engine::Color at(const engine::Bitmap& b, int x, int yFromTop);

}  // namespace desktop_test
