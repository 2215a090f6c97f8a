// The test shooter `shot`: on its button, a copy of the `bullet` template is
// pushed once with `speed` newtons along the shooter's forward direction (a
// force over the next physics step), then placed at `muzzle`. The copies are
// left to the scene. `shot2` is empty.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class shot : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> bullet;  ///< a template carrying a rigid body
  engine::Handle<engine::GameObject> muzzle;  ///< where the copy is placed
  float speed = 1000;                         ///< the force's magnitude

  void onClick();
};

class shot2 : public engine::Behaviour {};

}  // namespace game
