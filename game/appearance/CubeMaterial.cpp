/*
 * Turns a cube's x and y scale into a reduced ratio, lets blockRowFor() choose a row for it, and
 * puts that row's texture on the cube before the theme's emission colour is applied. The row index
 * ties everything together: blockRows()[i] describes the texture and textures[i] keeps it. The
 * registration at the end exposes the same slots under their row names, along with the
 * intermediate numbers.
 */
#include "game/appearance/CubeMaterial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/appearance/BlockTextures.h"
#include "game/appearance/StageThemes.h"
#include "game/appearance/Themes.h"

namespace game {

// Finds the row whose field name matches and returns the slot at the same index. The pointer leads
// into this component, so it must not outlive it.
engine::AssetRef* cubematerial::texture(const std::string& field) {
  const auto& rows = blockRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (field == rows[i].field) return &textures[i];
  return nullptr;
}

void cubematerial::onStart() {
  blockTexture();
  applyTheme(*this, engine().activeSceneName(), &lastplayscene_);
}

void cubematerial::blockTexture() {
  const engine::Vec3 s = transform().localScale();
  scalex = s.x;
  scaley = s.y;
  scalez = s.z;
  intscalex = scaledTimesTen(scalex);
  intscaley = scaledTimesTen(scaley);
  intscalez = scaledTimesTen(scalez);
  // Scales 1.5 and 4.5 give 15 and 45, divisor 15 and ratio 1:3, so row 2 and texture13. Only two
  // zero sides make the divisor 0, and the tests below then avoid dividing by it.
  sizeGcd = sizeDivisor(intscalex, intscaley);
  aspectX = sizeGcd == 0 ? 0 : intscalex / sizeGcd;
  aspectY = sizeGcd == 0 ? 0 : intscaley / sizeGcd;

  const int row = blockRowFor(aspectX, aspectY);
  if (row < 0) return;  // no texture for this ratio: the scene's stays
  const engine::AssetRef taken = loadPicture(engine(), blockRows()[static_cast<size_t>(row)].path);
  // Stored before the renderer is looked up, so the field is filled even when that lookup ends the
  // step.
  textures[static_cast<size_t>(row)] = taken;
  engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer").material().setMainTexture(taken);
}

void cubematerial::color(int k) {
  engine::Color c;
  // A colour text that does not parse leaves the emission as it was, and the renderer is not even
  // looked up.
  if (!engine::Color::parseHex(stageTheme(k).cubeEmission, c)) return;
  engine::need(gameObject().getComponent<engine::MeshRenderer>(), "no renderer").material().setColor("_EmissionColor",
                                                                                                      c);
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto cube = r.add<cubematerial>("cubematerial");
  // Declared wide first (1:1, 2:1 … 10:1), then tall (1:2 … 1:10).
  for (const char* name : {"texture11", "texture21", "texture31", "texture41", "texture51", "texture61", "texture71",
                           "texture81", "texture91", "texture101", "texture12", "texture13", "texture14", "texture15",
                           "texture16", "texture17", "texture18", "texture19", "texture110"}) {
    // Every name in the list must be a row's field, because the search stops only at a match.
    size_t row = 0;
    while (std::string(blockRows()[row].field) != name) ++row;
    cube.fieldAt<engine::AssetRef>(name, [row](cubematerial& c) { return &c.textures[row]; });
  }
  cube.field("scalex", &cubematerial::scalex)
      .field("scaley", &cubematerial::scaley)
      .field("scalez", &cubematerial::scalez)
      .field("intscalex", &cubematerial::intscalex)
      .field("intscaley", &cubematerial::intscaley)
      .field("intscalez", &cubematerial::intscalez)
      .field("sizeGcd", &cubematerial::sizeGcd)
      .field("aspectX", &cubematerial::aspectX)
      .field("aspectY", &cubematerial::aspectY);
  addColorMethods(cube);
});

}  // namespace
}  // namespace game
