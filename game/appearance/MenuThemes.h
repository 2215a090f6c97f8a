// The title and page screens wear the theme of the stage started last, kept
// under the preference "lastplayscene" (read with the default "shot1"):
//
//   hyoushicolor      the title: the theme's background picture and two
//                     background tints, the play, sound, star and skin buttons
//   colorchange       a page scene: the background picture and two tints, the
//                     header bar and the 15 slots' normal, next and cleared images
//   backgroundchange  one image's picture, by groups of 15 stages
//
// Each decides once, in its start step; a stored text that names no stage
// changes nothing. A field a step needs that is not set ends it there.
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "game/progress/SceneNames.h"

namespace game {

/// The preference the title and page screens take their theme from, and its default.
inline constexpr const char* kLastPlaySceneKey = "lastplayscene";
inline constexpr const char* kFirstStageScene = "shot1";

/// "Textures/background/texture1" … "texture6".
std::string backgroundPicture(int n);

class hyoushicolor : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> haikei1;  ///< the background: picture and tint
  engine::Handle<engine::Image> haikei2;  ///< the second background: tint
  engine::Handle<engine::Image> playbutton, soundbutton, starbutton, skinbutton;
  engine::AssetRef backgroundsprite;  ///< the picture loaded for the theme
  std::string lastplayscene;          ///< the stored text, as read

  void onStart() override;
  void color(int k);
};

class colorchange : public engine::Behaviour {
 public:
  engine::AssetRef backgroundsprite;  ///< the picture loaded for the theme
  engine::Handle<engine::GameObject> background1obj;
  engine::Handle<engine::Image> background1;  ///< replaced by background1obj's image: picture and tint
  engine::Handle<engine::GameObject> background2obj;
  engine::Handle<engine::Image> background2;  ///< replaced by background2obj's image: tint
  engine::Handle<engine::Image> header;
  std::array<engine::Handle<engine::Image>, kStagesPerPage> normalbutton;  ///< normalbutton1 … normalbutton15
  std::array<engine::Handle<engine::Image>, kStagesPerPage> nextbutton;    ///< nextbutton1 … nextbutton15
  std::array<engine::Handle<engine::Image>, kStagesPerPage> cleardbutton;  ///< cleardbutton1 … cleardbutton15

  void onStart() override;
  void color(int k);
};

class backgroundchange : public engine::Behaviour {
 public:
  /// sprite1 … sprite5: the picture of each group, once loaded.
  std::array<engine::AssetRef, 5> sprite;

  /// The picture group of stage 1 … 180: 1 … 5 for stages 1 … 75 in groups
  /// of 15, then 1 again for 76 … 180.
  static int pictureGroup(int stage);

  void onStart() override;

 private:
  engine::Handle<engine::Image> image_;
};

}  // namespace game
