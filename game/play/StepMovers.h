// Position-step movers: props that add a fixed step to their object's world
// position in every frame, back and forth along one world axis, so their
// speed is in units per frame (6 units per second for a step of 0.1 at 60
// frames per second). One implementation serves `cubemovenot`,
// `cubemovenot2`, `cubemovenottate`, `cubemoveupdown`, `cubemovey` and
// `cubemovey2`; StepMovers.cpp holds their table.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

/// A value of a member: a public field of that name, or a constant when `field` is empty.
struct StepValue {
  std::string field;
  float value = 0;  ///< the field default, or the constant
};

/// One row of the position-step movers' table.
struct StepMoverMember {
  std::string name;
  int axis = 0;  ///< 0 x, 1 y, 2 z (world)
  StepValue step, upper;
  /// The lower limit is `lower` itself; otherwise it is −upper (and `lower` is unused).
  bool ownLower = false;
  StepValue lower;
};

class StepMover : public engine::Behaviour {
 public:
  explicit StepMover(const StepMoverMember& m);

  int ok = 0;  ///< the leg: 0 first, 1 return
  float step;   ///< added per frame on the first leg, taken off on the return leg
  float upper;  ///< the first leg ends at or above it
  float lower;  ///< the return leg ends at or below it (members with their own lower limit)

  void onFrame() override;

  const StepMoverMember& member() const { return *member_; }
  float lowerLimit() const { return member_->ownLower ? lower : -upper; }

 private:
  /// Adds `delta` along the axis to the world position and reads the coordinate back.
  float move(float delta);
  const StepMoverMember* member_;
};

/// Every position-step mover member, in table order.
const std::vector<StepMoverMember>& stepMoverMembers();

}  // namespace game
