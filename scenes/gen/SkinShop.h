// The skin shop every title, select, page and stage scene holds once: the
// active root "SkinParent" and under it the inactive overlay "SkinCanvas"
// (drawn over every other screen) with `skincanvas` on it. Inside, the
// balance "SkinPointOnSkinCanvas", the two tab buttons with their cyan
// highlight rings, the ball list (17 cards) and the background list (8 cards,
// inactive until its tab is chosen, with `skincanvasback`), and CLOSE. Each
// card is a button with the skin's picture, a price tag with the price on it
// (paid skins), and a grey and a cyan tick.
//
// The scene's openers bind their `skinopen` to its skin buttons and every
// one's `skinclose` (and in a stage the camera's return) to CLOSE.
#pragma once
#include <string>
#include <vector>

#include "Components.h"
#include "SceneWriter.h"

namespace scenegen::skins {

struct Shop {
  int parent = 0;  ///< "SkinParent"
  int canvas = 0;  ///< "SkinCanvas"
  int close = 0;   ///< its CLOSE button
};

/// Writes the shop; `tap` are the tap-sound handlers of the scene (every shop button plays them).
Shop writeShop(SceneWriter& w, const std::vector<Binding>& tap);

/// "UI/ballskin0" … "UI/ballskin16".
json ballSprites();
/// "Materials/ballskin0" … "Materials/ballskin16".
json ballMaterials();
/// "Textures/ballskin1" … "Textures/ballskin16".
json ballTextures();

/// An image of the selected ball skin (`ballimage`), taking no pointer presses.
int ballPicture(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size);

/// A select screen's shop button: the shop icon and "SKIN" on a button.
int shopButton(SceneWriter& w, int parent, V2 anchor, V2 pos, V2 size, const std::vector<Binding>& bindings);

}  // namespace scenegen::skins
