#include "game/play/VelocityMovers.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/play/Axes.h"

namespace game {

namespace {

constexpr int X = kAxisX, Y = kAxisY, Z = kAxisZ;
constexpr bool Above = true, Below = false;
const engine::Vec3 kStartVelocity{1, 0, 0};  // replaced by the first per-frame step

engine::Vec3 along(int axis, float v) {
  engine::Vec3 out;
  axisOf(out, axis) = v;
  return out;
}

/// The start step every velocity mover shares: keep the body, give it the start velocity.
void startMoving(engine::Behaviour& b, engine::Handle<engine::RigidBody>& rb) {
  rb = b.gameObject().getComponent<engine::RigidBody>();
  rb->setVelocity(kStartVelocity);
}

}  // namespace

const std::vector<VelocityMoverMember>& velocityMoverMembers() {
  // name, axis, first leg {velocity, ends, limit}, return leg, fields
  static const std::vector<VelocityMoverMember> members = {
      {"cubemovehidari", X, {-4, Below, -4}, {4, Above, 4}, false},
      {"cubemovemigi", X, {4, Above, 4}, {-4, Below, -4}, false},
      {"cubemoveshita", Z, {-4, Below, -4}, {4, Above, 4}, false},
      {"cubemuvetateue", Z, {4, Above, 4}, {-4, Below, -4}, false},
      {"cubemoveuey", Y, {3, Above, 6}, {-3, Below, 1}, false},
      {"cubemovezyouge", Y, {0, Above, 0}, {0, Below, 0}, true},  // legs from topy, bottomy, speed
  };
  return members;
}

VelocityLeg VelocityMover::firstLeg() const {
  return member_->tunable ? VelocityLeg{speed, Above, topy} : member_->first;
}

VelocityLeg VelocityMover::returnLeg() const {
  return member_->tunable ? VelocityLeg{-speed, Below, bottomy} : member_->back;
}

void VelocityMover::onStart() { startMoving(*this, rb); }

bool VelocityMover::drive(const VelocityLeg& leg) {
  rb->setVelocity(along(member_->axis, leg.velocity));
  const float c = axisOf(transform().position(), member_->axis);
  return leg.endsAbove ? c >= leg.limit : c <= leg.limit;
}

void VelocityMover::onFrame() {
  // Two sequential legs: a first leg that ends runs the return leg in the same
  // frame, so the velocity the physics then uses is already the return one.
  if (ok == 0 && drive(firstLeg())) ok = 1;
  if (ok == 1 && drive(returnLeg())) ok = 0;
}

void cubemoveseihoukei::onStart() { startMoving(*this, rb); }

void cubemoveseihoukei::onFrame() {
  // Each test reads the position afresh; every one that holds writes the
  // velocity, so the last to hold wins.
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  if (-5 < p.x && p.x < 5 && p.z >= 0) rb->setVelocity({4, 0, 0});
  p = t.position();
  if (p.x >= 5 && -5 <= p.z && p.z <= 5) rb->setVelocity({0, 0, -4});
  p = t.position();
  if (-5 < p.x && p.x < 5 && p.z <= 0) rb->setVelocity({-4, 0, 0});
  p = t.position();
  if (p.x <= -5 && -5 <= p.z && p.z <= 5) rb->setVelocity({0, 0, 4});
  // The two corners where a leg along x = ±5 would carry the body out of the
  // square: turn onto the next edge and put z back on it.
  p = t.position();
  if (p.x >= 5 && p.z <= -5) {
    rb->setVelocity({-4, 0, 0});
    t.setPosition({p.x, p.y, -5});
  }
  p = t.position();
  if (p.x <= -5 && p.z >= 5) {
    rb->setVelocity({4, 0, 0});
    t.setPosition({p.x, p.y, 5});
  }
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  for (const VelocityMoverMember& m : velocityMoverMembers()) {
    auto b = r.add<VelocityMover>(m.name, [&m] { return std::make_unique<VelocityMover>(m); });
    b.field("ok", &VelocityMover::ok).field("rb", &VelocityMover::rb);
    if (m.tunable)
      b.field("topy", &VelocityMover::topy)
          .field("bottomy", &VelocityMover::bottomy)
          .field("speed", &VelocityMover::speed);
  }
  r.add<cubemoveseihoukei>("cubemoveseihoukei")
      .field("ok", &cubemoveseihoukei::ok)
      .field("rb", &cubemoveseihoukei::rb);
});
}  // namespace

}  // namespace game
