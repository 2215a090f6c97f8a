#include "game/appearance/Themes.h"

#include "game/progress/SceneNames.h"

namespace game {

int themeNumberOf(const std::string& name) {
  const int stage = stageNumberOf(name);
  return stage == 0 ? 0 : (stage - 1) / 30 + 1;
}

}  // namespace game
