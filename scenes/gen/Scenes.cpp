#include "Scenes.h"

#include "SceneWriter.h"

namespace scenegen {

std::vector<GeneratedScene> allScenes() {
  std::vector<GeneratedScene> out;
  out.push_back({"title", titleScene()});
  return out;
}

}  // namespace scenegen
