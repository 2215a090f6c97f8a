// The selected skins outside the shop, each applied once at a start step
// from the states stored then (SkinTable.h):
//
//   materialchange  on the thrown-ball template, so every ball thrown wears
//                   the ball skin selected at its throw: the skin's material
//                   and, for the sport balls 13 … 16, scale 4.5, collider
//                   radius 0.11 (0.495 in the world) and `basketballmesh`
//   ballimage       its image shows the selected ball skin's picture (only in
//                   a scene with an active "SkinParent")
//   backchange      the sky: a copy of the scene's sky material with the
//                   selected background skin's tint, alpha kept
//   skyboxchange    the sky: a copy with one fixed tint, whatever is selected
//   MaterialLoad, TextureLoad
//                   holders of skin assets kept across scene loads (no
//                   duplicate check: each load of their scene adds one)
//   TextureChange   gives its renderer the holder's first texture while
//                   "ball1use" reads 2 (2 when absent)
#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "game/appearance/SkinTable.h"

namespace game {

class materialchange : public engine::Behaviour {
 public:
  static constexpr float kBigScale = 4.5f;
  static constexpr float kBigRadius = 0.11f;

  std::vector<engine::AssetRef> _material;  ///< entry N: the material of ball skin N
  engine::AssetRef basketballmesh;          ///< the mesh of ball skins 13 … 16 ("Meshes/skinball")
  std::array<int, kBallSkins> balluse{};    ///< ball0use … ball16use, as read

  void onStart() override;
};

class ballimage : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef> ballsprite;           ///< entry N: the picture of ball skin N
  std::array<int, kBallSkins> balluse{kSkinSelected};  ///< ball0use … ball16use

  void onStart() override;
};

class backchange : public engine::Behaviour {
 public:
  std::array<int, kBackgroundSkins> backuse{};  ///< back1use … back8use

  void onStart() override;
};

class skyboxchange : public engine::Behaviour {
 public:
  void onStart() override;
};

class MaterialLoad : public engine::Behaviour {
 public:
  void onStart() override;
};

class TextureLoad : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef> _texture;  ///< read by TextureChange
  engine::AssetRef basketballmesh;         ///< read by nothing

  void onStart() override;
};

class TextureChange : public engine::Behaviour {
 public:
  static constexpr int kKeys = 17;

  engine::Handle<engine::GameObject> TextureLoadObj;
  std::array<int, kKeys> balluse{};  ///< ball1use … ball17use, as read

  void onStart() override;
};

}  // namespace game
