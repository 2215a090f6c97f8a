// scenegen: writes every scene file of the game and the scene catalogue into
// the folder given on the command line, with two files for the scene checks:
// "stages.json" (the stage table as data) and "scenegen-report.json" (what
// was left out because the engine or the game does not register it).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Registered.h"
#include "SceneWriter.h"
#include "Scenes.h"

namespace {

void writeJson(const std::string& path, const nlohmann::json& j) {
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: scenegen OUTPUT_FOLDER\n";
    return 2;
  }
  std::string out = argv[1];
  try {
    std::filesystem::create_directories(out);
    nlohmann::json catalogue = {{"first", "title"}, {"scenes", nlohmann::json::array()}};
    for (const scenegen::GeneratedScene& s : scenegen::allScenes()) {
      scenegen::writeScene(out, s.name, s.document);
      catalogue["scenes"].push_back({{"name", s.name}, {"file", s.name + ".json"}});
    }
    writeJson(out + "/stages.json", scenegen::stageTableJson());
    const scenegen::Omissions& left = scenegen::Omissions::global();
    writeJson(out + "/scenegen-report.json", left.report());
    // The catalogue last: it is the build's output, written once everything else is.
    writeJson(out + "/catalogue.json", catalogue);
    if (left.hasMismatches())
      std::cout << "scenegen: fields or handlers that their classes do not have were left out; see "
                << out << "/scenegen-report.json\n";
  } catch (const std::exception& e) {
    std::cerr << "scenegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
