/*
 * Recolours a stage scene's sky, ball and table from one constant table of themes. Each start step
 * hands the active scene's name to applyTheme, which stores it in lastplayscene_ and, for a stage
 * name, calls the same object's color with a theme number from 1 to 6. The color methods read
 * their row through stageTheme and write it to a material; the registrar also exposes them by
 * number through addColorMethods.
 */
#include "game/appearance/StageThemes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/appearance/Themes.h"

namespace game {

const std::array<StageTheme, 6>& stageThemes() {
  // Themes 4 and 5 give the balls theme 1's colour; theme 3 uses one text for both ball colours.
  static const std::array<StageTheme, 6> themes{{
      //  sky tint      ball emission  ball colour    table texture                  cube emission
      {"#8DDEFFFF", "#2671FF", "#0076FFFF", "Textures/stagetable_blue", "#508DFF"},
      {"#FFD18DFF", "#D85500", "#FFD35EFF", "Textures/stagetable_orange", "#FF9535"},
      {"#96FFA8FF", "#00C111FF", "#00C111FF", "Textures/stagetable_green", "#00BD19"},
      {"#CDA5FFFF", "#B200E5", "#0076FFFF", "Textures/stagetable_purple", "#B200E5"},
      {"#FFB0DCFF", "#EA34CF", "#0076FFFF", "Textures/stagetable_pink", "#EA34CF"},
      {"#FFA3A3FF", "#E33737", "#FF5858FF", "Textures/stagetable_red", "#EC3D3D"},
  }};
  return themes;
}

// Turns the 1-based theme into an index: theme 1 reads row 0 and theme 6 row 5. Theme 0 or 7 makes
// at() throw std::out_of_range instead of reading outside the array.
const StageTheme& stageTheme(int theme) { return stageThemes().at(static_cast<size_t>(theme - 1)); }

void skyboxscript::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }

void skyboxscript::color(int k) {
  engine::Color tint;
  if (!engine::Color::parseHex(stageTheme(k).skyTint, tint)) return;
  engine::need(engine::skyMaterial(engine()), "no sky material").setColor("_Tint", tint);
}

void tamamaterial::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }

void tamamaterial::color(int k) {
  engine::Material& m = engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer").material();
  engine::Color c;
  if (engine::Color::parseHex(stageTheme(k).ballEmission, c)) m.setColor("_EmissionColor", c);
  // Parsed apart from the emission, so one text that does not parse leaves the other property's
  // change in place.
  if (engine::Color::parseHex(stageTheme(k).ballColor, c)) m.setColor("_Color", c);
}

void stagetablematerial::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }

void stagetablematerial::color(int k) {
  // The field is filled before the renderer is looked up, so it holds the texture even when no
  // renderer takes it.
  const engine::AssetRef taken = loadPicture(engine(), stageTheme(k).tableTexture);
  (k == 1 ? stagetable_blue : stagetable_orange) = taken;
  // An empty path clears the main texture: a missing texture leaves the table without one.
  engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer").material().setMainTexture(taken);
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto sky = r.add<skyboxscript>("skyboxscript");
  addColorMethods(sky);
  auto ball = r.add<tamamaterial>("tamamaterial");
  addColorMethods(ball);
  auto table = r.add<stagetablematerial>("stagetablematerial");
  table.field("stagetable_blue", &stagetablematerial::stagetable_blue)
      .field("stagetable_orange", &stagetablematerial::stagetable_orange)
      .field("stagetable", &stagetablematerial::stagetable);
  addColorMethods(table);
});

}  // namespace
}  // namespace game
