// The skin shop: the overlay "SkinCanvas" under "SkinParent", with two tabs
// that spend skin points (SkinTable.h) on looks.
//
//   skincanvas      the ball tab (ball skins 0 … 16) and the tab switch
//   skincanvasback  the background tab (background skins 1 … 8; its fields
//                   say "ball" although they hold backgrounds)
//
// Each tab reads the balance and its skins' states once, at its start step,
// and shows each skin: not owned, its price tag; owned, its grey tick;
// selected, its cyan tick. A tap on a skin selects it when it is owned, or
// buys and selects it when the balance read at that tap covers its price.
//
// A tap decides first and writes the preferences in one order (the demoted
// skin's key 1, then for a purchase "skinpoint" less the price, then the
// chosen skin's key 2), and only then updates ticks, tags and the read-out,
// skipping any that the scene lacks: a missing tick can never leave points
// spent without the skin, or a tab with no skin or two skins selected. A
// ball chosen in a stage scene ("shot" in its name) also shows at once in
// the stage's image "BallImage".
#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/appearance/SkinTable.h"

namespace game {

class skincanvas : public engine::Behaviour {
 public:
  using Objects = std::array<engine::Handle<engine::GameObject>, kBallSkins>;

  int skinpoint = 0;                   ///< the tab's copy of the balance
  engine::Handle<engine::Text> skintext;  ///< the shop's balance read-out
  engine::Handle<engine::GameObject> ballscroll, backgroundscroll;  ///< the two lists
  engine::Handle<engine::GameObject> ballimage, backgroundimage;    ///< the tabs' header images
  std::vector<engine::AssetRef> ballsprite;  ///< entry N: the picture of ball skin N
  std::array<int, kBallSkins> balluse{kSkinSelected};  ///< ball0use … ball16use
  Objects ballpoint;      ///< ball1point … ball16point (entry 0 unused: ball 0 has no price)
  Objects ballcheckgray;  ///< ball0checkgray … ball16checkgray
  Objects ballcheckcyan;  ///< ball0checkcyan … ball16checkcyan

  void onStart() override;
  void ballbuttontouch();
  void backgroundbuttontouch();
  /// The tap on ball skin `skin` (0 … 16).
  void balltouch(int skin);
  /// Demotes the selected ball skin to owned.
  void cyantogray();
  void skinget() {}
};

class skincanvasback : public engine::Behaviour {
 public:
  using Objects = std::array<engine::Handle<engine::GameObject>, kBackgroundSkins>;

  int skinpoint = 0;
  engine::Handle<engine::Text> skintext;
  engine::Handle<engine::GameObject> ballscroll, backgroundscroll;
  engine::Handle<engine::GameObject> ballimage, backgroundimage;
  std::array<int, kBackgroundSkins> balluse{kSkinSelected};  ///< ball1use … ball8use: backgrounds 1 … 8
  Objects ballpoint;      ///< ball2point … ball8point (entry 0 unused)
  Objects ballcheckgray;  ///< ball1checkgray … ball8checkgray
  Objects ballcheckcyan;  ///< ball1checkcyan … ball8checkcyan

  void onStart() override;
  void ballbuttontouch();
  void backgroundbuttontouch();
  /// The tap on background skin `skin` (1 … 8).
  void balltouch(int skin);
  void cyantogray();
  void skinget() {}
};

}  // namespace game
