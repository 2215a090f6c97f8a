// The invisible cube: at its start step the renderer's own material turns
// fully transparent black, (0, 0, 0, 0); the body and collider stay as they are.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class cubealpha : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> myCube;  ///< read by no step
  float alpha = 0;                             ///< read by no step
  int updateok = 0;                            ///< read by no step

  void onStart() override;
  /// Does nothing; nothing calls it.
  void Updateok() {}
};

}  // namespace game
