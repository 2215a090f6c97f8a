// Velocity movers: props that drive their object's rigid body back and forth
// along one world axis by writing its whole velocity in every frame, so the
// speed is in units per second whatever the frame rate. One implementation
// serves the members `cubemovehidari`, `cubemovemigi`, `cubemoveshita`,
// `cubemuvetateue`, `cubemoveuey` and `cubemovezyouge` (VelocityMovers.cpp
// holds their table). The square mover `cubemoveseihoukei` starts like them
// and circles the square |x|, |z| <= 5 instead.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

namespace game {

/// One leg of a ping-pong: the velocity along the axis, and the limit that ends it.
struct VelocityLeg {
  float velocity = 0;     ///< units per second along the member's axis
  bool endsAbove = true;  ///< ends when the coordinate is >= `limit` (else <=)
  float limit = 0;
};

/// One row of the velocity movers' table.
struct VelocityMoverMember {
  std::string name;
  int axis = 0;  ///< 0 x, 1 y, 2 z (world)
  VelocityLeg first, back;
  /// The legs come from the public fields `topy`, `bottomy` and `speed`, read every frame.
  bool tunable = false;
};

class VelocityMover : public engine::Behaviour {
 public:
  explicit VelocityMover(const VelocityMoverMember& m) : member_(&m) {}

  int ok = 0;  ///< the leg: 0 first, 1 return
  engine::Handle<engine::RigidBody> rb;
  // Fields of the tunable member only.
  float topy = 3;
  float bottomy = -3;
  float speed = 3;

  void onStart() override;
  void onFrame() override;

  const VelocityMoverMember& member() const { return *member_; }
  VelocityLeg firstLeg() const;
  VelocityLeg returnLeg() const;

 private:
  /// Writes the leg's velocity, then tells whether the leg has reached its limit.
  bool drive(const VelocityLeg& leg);
  const VelocityMoverMember* member_;
};

/// Drives the body at 4 units per second around the square −5 <= x, z <= 5.
class cubemoveseihoukei : public engine::Behaviour {
 public:
  int ok = 0;  ///< declared like the other movers' leg flag; never read
  engine::Handle<engine::RigidBody> rb;

  void onStart() override;
  void onFrame() override;
};

/// Every velocity mover member, in table order.
const std::vector<VelocityMoverMember>& velocityMoverMembers();

}  // namespace game
