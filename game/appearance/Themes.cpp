/*
 * Maps stage names to theme numbers and loads theme pictures.
 */
#include "game/appearance/Themes.h"

#include "engine/render/RenderSystem.h"
#include "game/progress/SceneNames.h"

namespace game {

int themeNumberOf(const std::string& name) {
  const int stage = stageNumberOf(name);
  // Integer division: stage 30 gives 29 / 30 + 1 = 1, stage 31 gives 2.
  return stage == 0 ? 0 : (stage - 1) / 30 + 1;
}

engine::AssetRef loadPicture(engine::Engine& e, const std::string& path) {
  return engine::loadTexture(e, engine::AssetRef{path}).value_or(engine::AssetRef{});
}

}  // namespace game
