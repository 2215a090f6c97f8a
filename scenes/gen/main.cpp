// scenegen: writes every scene file of the game and the scene catalogue into
// the folder given on the command line.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "SceneWriter.h"
#include "Scenes.h"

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
    std::ofstream cat(out + "/catalogue.json");
    cat << catalogue.dump(1) << "\n";
    if (!cat) throw std::runtime_error("cannot write " + out + "/catalogue.json");
  } catch (const std::exception& e) {
    std::cerr << "scenegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
