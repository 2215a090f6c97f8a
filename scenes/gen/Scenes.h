// Every generated scene, in catalogue order; the first is where a run starts.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenegen {

struct GeneratedScene {
  std::string name;
  nlohmann::json document;
};

std::vector<GeneratedScene> allScenes();

nlohmann::json titleScene();

}  // namespace scenegen
