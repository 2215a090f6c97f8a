// The orbit camera on the rig "CameraAxis": a pointer drag turns the rig
// (yaw freely, pitch held inside a band across the 0 degree seam).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class ObservationCamera : public engine::Behaviour {
 public:
  float minCameraAngleX = 310.0f;
  float maxCameraAngleX = 20.0f;
  float swipeTurnSpeed = 30.0f;

  void onFrame() override;

  /// Ends a drag in progress (called by the pause menu after switching this off).
  void pauseon() { isMouseDown_ = false; }
  bool dragging() const { return isMouseDown_; }

 private:
  engine::Vec3 baseMousePos_{};
  bool isMouseDown_ = false;
};

}  // namespace game
