// The two buttons that start a rewarded video: `continuescript` (the pulsing
// continue button of the game-over screen) and `pointtouch` (the skin-point
// button of the clear screen).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class continuescript : public engine::Behaviour {
 public:
  float countTime = 5;
  float duration = 0;
  engine::Handle<engine::GameObject> circlecyan;
  engine::Handle<engine::GameObject> Videoobj;
  float x = 1;
  float y = 1;
  float xplus = 0.002f;
  float yplus = 0.002f;
  float colorx = 126.0f / 255.0f;
  float colory = 1;
  float colorz = 1;

  void onStart() override;
  void onFrame() override;
  void continueads();

 private:
  int change = 0;  // 0 shrinking, 1 growing
};

class pointtouch : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Videoobj;
  void onStart() override;
  void rewardvideo();
};

}  // namespace game
