// Rotators: props that turn their object a little in every frame by setting
// its world rotation from Euler angles.
//  - the yaw spinners `rorate`, `rotatemawaru` and `rotatemawaru1`, one
//    implementation with a member table (Rotators.cpp): a fixed yaw step per
//    frame, so 30 degrees per second for a step of 0.5 at 60 frames per second;
//  - the tumbler `rotatesyoki`: 80 degrees per second about all three axes,
//    from the frame's delta time;
//  - the growing flat spinner `rotatecubexy`: one unit larger on x and y every
//    frame, flat on z, sliding faster and faster along +z while it rolls; it
//    never stops, so it belongs in a developer scene, never in play.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

/// One row of the yaw spinners' table.
struct SpinnerMember {
  std::string name;
  bool stepField = false;  ///< the yaw step is the public field `yplus` (else the constant 0.5)
  bool tiltFields = false;  ///< a fixed pitch `xrotation` and roll `zrotation`
};

class Spinner : public engine::Behaviour {
 public:
  explicit Spinner(const SpinnerMember& m) : member_(&m) {}

  float y = 0;         ///< the current yaw, degrees; never wrapped
  float yplus = 0.5f;  ///< the yaw added per frame
  float xrotation = 0;
  float zrotation = 0;

  void onFrame() override;
  const SpinnerMember& member() const { return *member_; }

 private:
  const SpinnerMember* member_;
};

class rotatesyoki : public engine::Behaviour {
 public:
  float rotateAngle = 0;  ///< degrees, on all three axes
  int rotateSpeed = 0;    ///< degrees per second, set by the start step

  void onStart() override;
  void onFrame() override;
};

class rotatecubexy : public engine::Behaviour {
 public:
  float plusx = 0, plusy = 0;  ///< the local scale on x and y
  float plusz = 0;             ///< the step along z per frame
  float rotateAngle = 0;       ///< the roll, degrees
  int rotateSpeed = 0;         ///< set by the start step, read by no step

  void onStart() override;
  void onFrame() override;
};

/// Every yaw spinner member, in table order.
const std::vector<SpinnerMember>& spinnerMembers();

}  // namespace game
