// `cubematerial`, on every cube of a stage: its start step first gives the
// cube the block texture of its proportions (BlockTextures.h), then the
// theme's emission colour (StageThemes.h).
//
// Block step: the local scale goes into `scalex` … `scalez`, each times 10
// floored into `intscalex` … `intscalez`, their divisor into `sizeGcd` and
// the reduced ratio into `aspectX`, `aspectY`. With a row that fits, its
// texture is loaded, kept in the row's field and set as "_MainTex" of the own
// renderer's material (none when it is missing); without one the material is
// not touched and the cube keeps its scene texture. A fitting row on a cube
// without a renderer ends the start step there: no theme colour either.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"

namespace game {

class cubematerial : public engine::Behaviour {
 public:
  /// Row by row of blockRows(): texture11, texture12 … texture110, texture21 … texture101.
  std::array<engine::AssetRef, 19> textures;
  float scalex = 0, scaley = 0, scalez = 0;
  int32_t intscalex = 0, intscaley = 0, intscalez = 0;
  int32_t sizeGcd = 0;
  int32_t aspectX = 0, aspectY = 0;

  void onStart() override;
  /// The block-texture step.
  void blockTexture();
  /// Sets theme `k`'s cube emission on the own renderer's material.
  void color(int k);

  /// The texture field of that name ("texture11" … "texture110"), or nullptr.
  engine::AssetRef* texture(const std::string& field);

 private:
  std::string lastplayscene_;
};

}  // namespace game
