// The pause menu on "PauseCanvasObj": its screen is the child "PauseCanvas".
// Opening it stops throwing (the launcher's object is switched off) and
// turning (the orbit camera is switched off); closing gives both back, the
// camera 0.1 s after the launcher. Time, physics and the stage controller run on.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class pause : public engine::Behaviour {
 public:
  static constexpr double kCameraBackDelay = 0.1;  ///< seconds from closing to the camera's return

  engine::Handle<engine::GameObject> pau;
  engine::Handle<engine::GameObject> scorecameraobj;
  engine::Handle<engine::GameObject> CameraAxis;
  int skinpoint = 0;
  int pauseon = 0;

  void onStart() override;
  void onPause();
  void offPause();
  void DelayMethod();
};

/// Carried by some scenes; does nothing.
class pausecanvason : public engine::Behaviour {};

}  // namespace game
