/*
 * Computes each flake's place, turn, colour and size directly from the time since the burst, with
 * no per-flake state between frames. Activation records the burst's time and the object's pose
 * once; flakes then turns the engine clock into elapsed seconds and flakesAt does the work. Random
 * values come from hashing the seed, the flake's index and a slot number, so the same inputs give
 * the same flakes.
 */
#include "engine/render/Confetti.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"

namespace engine {

namespace {
// A small integer hash, so each flake's random values follow from (seed, index).
uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Each flake has 16 slots, so k must stay below 16 or it would share values with the next index.
// The shift keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
float unit(uint32_t seed, uint32_t index, uint32_t k) {
  return static_cast<float>(mix(seed * 0x9E3779B9U ^ mix(index * 16U + k)) >> 8) / 16777216.0f;
}
constexpr float kPi = 3.14159265f;
constexpr float kDrag = 1.6f;  // 1/s: flakes lose speed quickly and drift down
}  // namespace

void Confetti::onAttach() {
  if (gameObject().activeInHierarchy()) onActiveChanged(true);
}

void Confetti::onActiveChanged(bool active) {
  // Only the first activation counts: once burst_ is set, hiding and showing the object does not
  // restart the burst or move its origin.
  if (!active || burst_ >= 0) return;
  burst_ = engine().clock().time();
  origin_ = transform().position();
  orientation_ = transform().rotation();
}

void Confetti::flakesAt(float t, std::vector<ConfettiFlake>& out) const {
  out.clear();
  if (t < 0 || t > lifetime || colors.empty()) return;
  out.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    uint32_t id = static_cast<uint32_t>(i);
    float delay = 0.15f * unit(seed, id, 0);
    float ti = t - delay;
    // A flake whose delay of up to 0.15 s has not passed is left out, so early on the list is
    // shorter than count.
    if (ti < 0) continue;
    // The square root spreads flakes about evenly over the cone's cross-section; a plain random
    // angle would crowd them around the axis.
    float theta = spread * kPi / 180.0f * std::sqrt(unit(seed, id, 1));
    float phi = 2 * kPi * unit(seed, id, 2);
    float s = speed * (0.55f + 0.45f * unit(seed, id, 3));
    Vec3 dir{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    Vec3 v0 = orientation_ * dir * s;
    // Linear drag: velocity decays as e^(-k t); gravity pulls towards a terminal speed g / k.
    float decay = (1 - std::exp(-kDrag * ti)) / kDrag;
    Vec3 p = origin_ + v0 * decay;
    p.y -= gravity / kDrag * (ti - decay);
    float flutter = 0.25f * std::sin(ti * (4 + 3 * unit(seed, id, 4)) + 6.28f * unit(seed, id, 5));
    p.x += flutter;
    Vec3 axis = Vec3{unit(seed, id, 6) - 0.5f, unit(seed, id, 7) - 0.5f, unit(seed, id, 8) - 0.5f}.normalized();
    if (axis.length() == 0) axis = Vec3::up();
    float angle = 360.0f * unit(seed, id, 9) + ti * (200 + 300 * unit(seed, id, 10));
    ConfettiFlake f;
    f.position = p;
    f.rotation = Quat::axisAngle(axis, angle);
    f.color = colors[mix(seed + id) % colors.size()];
    // Uses t rather than the flake's own delayed time, so all flakes fade together: with 0.25 s
    // left, alpha is halved.
    float left = lifetime - t;
    if (left < 0.5f) f.color.a *= left / 0.5f;  // fade out over the last half second
    f.size = size * (0.7f + 0.6f * unit(seed, id, 11));
    out.push_back(f);
  }
}

void Confetti::flakes(std::vector<ConfettiFlake>& out) const {
  if (burst_ < 0) {
    out.clear();
    return;
  }
  flakesAt(static_cast<float>(engine().clock().time() - burst_), out);
}

}  // namespace engine
