// Fuzzes the input-script parser and the delivery of its events, with the
// input as the script of a headless run: `topple --headless --scene shot1
// --frames 120 --input FILE --dump -`. TOPPLE_FUZZ_SCENE and
// TOPPLE_FUZZ_FRAMES choose another stage or length. Promises checked: the run
// ends with exit code 0, or 2 with a message naming the file and line;
// nothing escapes, crashes or trips a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "app/runner/Headless.h"
#include "fuzz_support.h"

namespace {

std::string fromEnvironment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = fuzz_support::scratchFolder() + "/fuzz.txt";
  static const std::string scene = fromEnvironment("TOPPLE_FUZZ_SCENE", "shot1");
  static const int frames = std::atoi(fromEnvironment("TOPPLE_FUZZ_FRAMES", "120").c_str());
  fuzz_support::writeFile(file, data, size);
  topple::Options options;
  options.headless = true;
  options.scene = scene;
  options.frames = frames;
  options.input = file;
  options.dump = "-";
  std::ostringstream out, err;
  int code = -1;
  try {
    code = topple::runHeadless(options, out, err);
  } catch (const std::exception& e) {
    fuzz_support::finding(std::string("the headless run let an exception out: ") + e.what());
  }
  if (code == 0) return 0;
  if (code != 2) fuzz_support::finding("exit code " + std::to_string(code) + ": " + err.str());
  if (err.str().rfind("topple: " + file + ":", 0) != 0)
    fuzz_support::finding("a refusal that does not name the file and line: " + err.str());
  return 0;
}
