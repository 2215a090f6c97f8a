// Fuzzes the scene loader with the input as a scene file: a headless run, the
// way `topple --headless --content DIR --frames 10 --dump -` makes one, boots
// a catalogue whose first scene is that file, plays ten frames and writes the
// world dump. Promises checked: the run ends with exit code 0, or 1 with a
// message naming the file; nothing escapes, crashes or trips a sanitizer.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/Headless.h"
#include "fuzz_support.h"

namespace {

// A content folder whose catalogue holds one scene, "fuzz", read from fuzz.json.
const std::string& contentFolder() {
  static const std::string folder = [] {
    std::string f = fuzz_support::scratchFolder() + "/content";
    std::filesystem::create_directories(f);
    std::ofstream(f + "/catalogue.json") << R"({"first":"fuzz","scenes":[{"name":"fuzz","file":"fuzz.json"}]})";
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = contentFolder() + "/fuzz.json";
  fuzz_support::writeFile(file, data, size);
  topple::Options options;
  options.headless = true;
  options.content = contentFolder();
  options.frames = 10;
  options.dump = "-";
  std::ostringstream out, err;
  int code = -1;
  try {
    code = topple::runHeadless(options, out, err);
  } catch (const std::exception& e) {
    fuzz_support::finding(std::string("the headless run let an exception out: ") + e.what());
  }
  if (code == 0) return 0;
  if (code != 1) fuzz_support::finding("exit code " + std::to_string(code) + ": " + err.str());
  if (err.str().find(file) == std::string::npos)
    fuzz_support::finding("a refusal that does not name the file: " + err.str());
  return 0;
}
