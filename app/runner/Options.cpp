/*
 * Fills an Options from argv in two stages. CLI11 first writes the given values straight into the
 * struct's fields, with number ranges and word lists checked by validators as it parses. Checks
 * that need the parsed result follow: the sizes, an empty scene name, and whether an option was
 * typed at all. A failure at either stage puts one "topple: " message on `err` and ends with an
 * exit code, so a caller should use the struct only after -1.
 */
#include "app/runner/Options.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/runner/ExitCodes.h"

namespace topple {

// `w` and `h` are written once the text has the right form, even if a zero side then makes the
// result false: "0x5" sets 0 and 5.
bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  // Refuses signs, spaces and a second 'x', since only the first 'x' is skipped.
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  // Five digits a side at most, so stoi stays within int and can't throw.
  if (x > 5 || text.size() - x - 1 > 5) return false;
  w = std::stoi(text.substr(0, x));
  h = std::stoi(text.substr(x + 1));
  return w > 0 && h > 0;
}

namespace {

/// A number as a range bound: "2147483647", "1000", "0.5".
std::string plain(double v) {
  // The 1e15 limit keeps the cast within long long.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::string s = std::to_string(v);
  // to_string gives six decimals: 0.5 becomes "0.500000", then "0.5".
  s.erase(s.find_last_not_of('0') + 1);
  return s;
}

/// Accepts a number from `min` to `max` (a whole number when `whole`), and
/// refuses anything else with the range in plain numbers.
CLI::Validator numberFrom(double min, double max, bool whole) {
  // Serves both as the validator's description in the help and as part of its error message.
  const std::string range = std::string(whole ? "a whole number" : "a number") + " from " + plain(min) + " to " +
                            plain(max);
  // Captures by copy, because the validator runs after this function has returned. An empty string
  // means accepted.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        bool ok = false;
        double v = 0;
        if (whole) {
          size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
          // Digits only after an optional minus, so "1e3" and "+5" are refused. Fifteen digits fit
          // a double exactly, so the range comparison below has no rounding.
          ok = digits > 0 && digits <= 15 &&
               text.find_first_not_of("0123456789", text.size() - digits) == std::string::npos;
          if (ok) v = std::stod(text);
        } else {
          char* end = nullptr;
          v = std::strtod(text.c_str(), &end);
          // The whole text must be used up, which refuses "60fps"; strtod also reads "inf" and
          // "nan", which isfinite refuses.
          ok = !text.empty() && *end == 0 && std::isfinite(v);
        }
        if (ok && v >= min && v <= max) return "";
        return "expected " + range + ", got '" + text + "'";
      },
      range);
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable, the folder is relative
// to the working directory.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/topple";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/topple";
  return "topple-data";
}

int parseOptions(int argc, char** argv, Options& o, std::ostream& out, std::ostream& err) {
  CLI::App app{"Topple: knock the cubes off the table."};
  app.add_flag("--headless", o.headless, "Run without a window on the simulated clock and write a world dump");
  // The option pointers kept here and below are asked after parsing whether the option was given.
  auto* scene = app.add_option("--scene", o.scene, "Scene to load after the first scene's first frame (e.g. shot7)");
  auto* frames = app.add_option("--frames", o.frames, "Frames to run after loading the scene (default 600)")
                     ->check(numberFrom(0, std::numeric_limits<int>::max(), true));
  app.add_option("--fps", o.fps, "Frames per second of the simulated clock (default 60)")
      ->check(numberFrom(1, 1000, false));
  app.add_option("--input", o.input, "Input script: lines of '<ms> <verb> <args>'");
  app.add_option("--data-dir", o.dataDir, "Folder for save data (default $XDG_DATA_HOME/topple; headless: none)");
  app.add_option("--dump", o.dump, "Write the world dump (JSON) to this file at the end ('-' = stdout)");
  app.add_option("--platform", o.platform, "Running platform: desktop, android, ios or editor")
      ->check(CLI::IsMember({"desktop", "android", "ios", "editor"}));
  app.add_option("--language", o.language, "System language (e.g. English, Japanese)");
  const std::string size = engine::defaultScreenSize();
  app.add_option("--screen", o.screen, "Screen size WxH the game sees (default " + size + ")");
  app.add_option("--device-model", o.deviceModel, "Device model the game sees, e.g. iPad8,1 (default Desktop)");
  app.add_option("--reachable", o.reachable, "Internet reachability: none, mobile or wifi")
      ->check(CLI::IsMember({"none", "mobile", "wifi"}));
  app.add_option("--seed", o.seed, "Seed of the random numbers (default 1)")
      ->check(numberFrom(0, std::numeric_limits<uint32_t>::max(), true));
  app.add_option("--content", o.content, "Folder of the scene catalogue (default: the built content)");
  auto* window = app.add_option(
      "--window", o.window, "Window size WxH (default: " + size + ", made smaller to fit the screen, same shape)");
  app.add_option("--screenshot", o.screenshot, "Write frame --frames as a PNG file and exit");
  app.add_option("--ads", o.ads, "Ad network stand-in: ok (ads fill) or fail (every load fails)")
      ->check(CLI::IsMember({"ok", "fail"}));
  app.add_option("--ad-load-ms", o.adLoadMs, "Milliseconds an ad load takes (default 500)")
      ->check(numberFrom(0, 3600000, true));
  app.add_flag("--verbose", o.verbose, "Echo the debug log to standard error");
  app.add_flag("--quiet", o.quiet, "Headless without --dump: no summary line at the end");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Must come before ParseError, its base class, or --help would end as a bad argument.
    out << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << "topple: " << e.what() << "\n";
    return kExitBadArgument;
  }
  // Tells a typed "--frames 600" from the default 600, which the value alone can't.
  o.framesGiven = frames->count() > 0;
  o.windowGiven = window->count() > 0;
  // An empty name means "stay in the first scene" elsewhere, so a typed --scene '' is refused
  // here.
  if (scene->count() > 0 && o.scene.empty()) {
    err << "topple: --scene: expected a scene name, e.g. shot7, got ''\n";
    return kExitBadArgument;
  }
  // The numbers are thrown away: this only checks the form, and the text is parsed again when the
  // session is built.
  int w, h;
  if (!parseSize(o.screen, w, h)) {
    err << "topple: --screen: expected WxH, e.g. " << engine::defaultScreenSize() << ", got '" << o.screen << "'\n";
    return kExitBadArgument;
  }
  if (!parseSize(o.window, w, h)) {
    err << "topple: --window: expected WxH, e.g. " << engine::defaultScreenSize() << ", got '" << o.window << "'\n";
    return kExitBadArgument;
  }
  return -1;
}

}  // namespace topple
