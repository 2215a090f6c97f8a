// The world axes the movers move along, by number, as their member tables
// give them.
#pragma once
#include "engine/core/Math.h"

namespace game {

constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2;

/// The coordinate of `v` on `axis` (kAxisX, kAxisY or kAxisZ).
inline float& axisOf(engine::Vec3& v, int axis) { return axis == kAxisX ? v.x : axis == kAxisY ? v.y : v.z; }
inline float axisOf(const engine::Vec3& v, int axis) { return axis == kAxisX ? v.x : axis == kAxisY ? v.y : v.z; }

}  // namespace game
