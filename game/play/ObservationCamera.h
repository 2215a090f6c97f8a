// The orbit camera on the rig "CameraAxis": a pointer drag turns the rig,
// yaw freely and pitch inside a band across the 0 degree seam.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace game {

class ObservationCamera : public engine::Behaviour {
 public:
  engine::Handle<engine::Camera> camera;  ///< read by nothing
  float minCameraAngleX = 310.0f;  ///< lower bound of the upper pitch range, degrees
  float maxCameraAngleX = 20.0f;   ///< upper bound of the lower pitch range, degrees
  float swipeTurnSpeed = 30.0f;    ///< turn per pixel, in hundredths of a degree

  void onFrame() override;

  /// Ends a drag in progress (the pause menu calls it after switching this off).
  void pauseon() { isMouseDown = false; }
  bool dragging() const { return isMouseDown; }

 private:
  engine::Vec3 baseMousePos{};
  bool isMouseDown = false;
};

/// Carried by some scenes; does nothing.
class OBcameraOff : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> CameraAxis;
};

}  // namespace game
