#include "game/play/StepMovers.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/play/Axes.h"

namespace game {

namespace {
constexpr int X = kAxisX, Y = kAxisY;
}  // namespace

const std::vector<StepMoverMember>& stepMoverMembers() {
  // name, axis, step, upper limit, own lower limit?, lower limit ({"", v}: a constant)
  static const std::vector<StepMoverMember> members = {
      {"cubemovenot", X, {"movespeedx", 0.1f}, {"movemaxpos", 5}, false, {}},
      {"cubemovenot2", X, {"xmove", 0.07f}, {"xmax", 5}, false, {}},
      {"cubemovenottate", Y, {"", 0.07f}, {"", 1.7f}, true, {"", -3}},
      {"cubemoveupdown", Y, {"movespeedy", 0.1f}, {"movemaxpos", 3}, false, {}},
      {"cubemovey", Y, {"ymove", 0.07f}, {"ymax", 5}, false, {}},
      {"cubemovey2", Y, {"movespeedy", 0.1f}, {"movemaxpos", 5}, true, {"moveminpos", 0}},
  };
  return members;
}

StepMover::StepMover(const StepMoverMember& m)
    : step(m.step.value), upper(m.upper.value), lower(m.lower.value), member_(&m) {}

float StepMover::move(float delta) {
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  axisOf(p, member_->axis) += delta;
  t.setPosition(p);
  return axisOf(t.position(), member_->axis);
}

void StepMover::onFrame() {
  // Two sequential legs: at the upper limit the object steps out and back in
  // the same frame; at the lower limit the step back is the frame's last.
  if (ok == 0 && move(step) >= upper) ok = 1;
  if (ok == 1 && move(-step) <= lowerLimit()) ok = 0;
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  for (const StepMoverMember& m : stepMoverMembers()) {
    auto b = r.add<StepMover>(m.name, [&m] { return std::make_unique<StepMover>(m); });
    b.field("ok", &StepMover::ok);
    if (!m.step.field.empty()) b.field(m.step.field, &StepMover::step);
    if (!m.upper.field.empty()) b.field(m.upper.field, &StepMover::upper);
    if (m.ownLower && !m.lower.field.empty()) b.field(m.lower.field, &StepMover::lower);
  }
});
}  // namespace

}  // namespace game
