// The colours of a stage's three hidden screens: `gameclearcolor` on the clear
// screen, `gameovercolor` on the game-over screen and `pausecolorchange` on
// the pause menu. Each start step runs when its screen is first shown, takes
// the theme of the active scene's name and sets fixed colours on its images,
// row by row in the order of its table (ScreenColors.cpp); an image that is
// not set ends the walk there. The colours stay for the rest of the visit:
// a second game over after a continue shows them without a new start step.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace game {

class gameclearcolor : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> CLEAR;  ///< not used
  engine::Handle<engine::Image> header;
  engine::Handle<engine::Image> CLEARhaikei;
  engine::Handle<engine::Image> Nextwakuimage1, Nextwakuimage2;
  engine::Handle<engine::Image> Stagewakuimage1, Stagewakuimage2;
  engine::Handle<engine::Image> Pointwakuimage1, Pointwakuimage2;
  float dy = 900;  ///< not used, nor the three below
  int move = 0;
  float movedistance = 0;
  float disy = 110;

  void onStart() override;
  void color(int k);

 private:
  std::string lastplayscene_;
};

class gameovercolor : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> FAILED;  ///< not used
  engine::Handle<engine::Image> header;
  engine::Handle<engine::Image> FAILEDhaikei1;
  engine::Handle<engine::Image> Continuewakuimage1, Continuewakuimage2;
  engine::Handle<engine::Image> Stagewakuimage1, Stagewakuimage2;
  engine::Handle<engine::Image> Retrywakuimage1, Retrywakuimage2;
  float dy = 900;  ///< not used, nor the three below
  int move = 0;
  float movedistance = 0;
  float disy = -7.8f;

  void onStart() override;
  void color(int k);

 private:
  std::string lastplayscene_;
};

class pausecolorchange : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> wakuimage1;  ///< the menu's frame
  engine::Handle<engine::Image> Resumebutton, Retrybutton, Stagebutton, Skinbutton;

  void onStart() override;
  void color(int k);

 private:
  std::string lastplayscene_;
};

}  // namespace game
