// Conversions between the engine's vectors and quaternions and Bullet's.
// Inline, for the files that include Bullet's headers anyway: the world's
// per-step reads and writes convert every awake body's pose and each contact
// point, and a call per conversion showed in the step's cost.
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace engine::physics_internal {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::physics_internal
