// The colour theme inside a stage scene. Four behaviours recolour the scene
// once, in their start steps, by the theme of the active scene's name:
//
//   skyboxscript        the sky material's "_Tint" (the scene's own sky, changed in place)
//   tamamaterial        "_EmissionColor", then "_Color", of its ball's own material
//   stagetablematerial  the theme's table texture as "_MainTex" of its own material
//   cubematerial        its cube's block texture, then "_EmissionColor" (CubeMaterial.h)
//
// The values of each theme are one table (stageThemes()); colour texts that
// do not parse leave their property as it was.
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"

namespace game {

/// What one theme gives a stage scene.
struct StageTheme {
  const char* skyTint;       ///< the sky's "_Tint"
  const char* ballEmission;  ///< the balls' "_EmissionColor"
  const char* ballColor;     ///< the balls' "_Color"
  const char* tableTexture;  ///< the stage table's "_MainTex"
  const char* cubeEmission;  ///< the cubes' "_EmissionColor"
};

/// Themes 1 … 6, in order.
const std::array<StageTheme, 6>& stageThemes();
const StageTheme& stageTheme(int theme);

class skyboxscript : public engine::Behaviour {
 public:
  void onStart() override;
  /// Tints the scene's sky material for theme `k`; without a sky the step ends.
  void color(int k);

 private:
  std::string lastplayscene_;
};

class tamamaterial : public engine::Behaviour {
 public:
  void onStart() override;
  /// Colours the own renderer's material for theme `k`; without a renderer neither colour is set.
  void color(int k);

 private:
  std::string lastplayscene_;
};

class stagetablematerial : public engine::Behaviour {
 public:
  engine::AssetRef stagetable_blue;    ///< receives the texture loaded for theme 1
  engine::AssetRef stagetable_orange;  ///< receives the texture loaded for themes 2 … 6
  engine::AssetRef stagetable;         ///< not used

  void onStart() override;
  /// Loads theme `k`'s table texture, keeps it, and puts it (or, when it is
  /// missing, none) on the own renderer's material.
  void color(int k);

 private:
  std::string lastplayscene_;
};

}  // namespace game
