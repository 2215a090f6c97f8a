/*
 * Converts between screen pixels and world space, using the object's transform and the platform's
 * current screen size. Both pixel-to-world methods first get a camera-space point from viewPoint,
 * then rotate it and add the camera's position. worldToScreenPoint runs the same steps in reverse,
 * so a change to the projection in one direction must be matched in the other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

float Camera::aspect() const {
  const Platform& p = engine().platform();
  // A screen without height counts as square, which avoids dividing by zero.
  return p.screenHeight() > 0 ? static_cast<float>(p.screenWidth()) / static_cast<float>(p.screenHeight()) : 1.0f;
}

Vec3 Camera::viewPoint(Vec3 pixel) const {
  const Platform& p = engine().platform();
  float w = static_cast<float>(std::max(p.screenWidth(), 1));
  float h = static_cast<float>(std::max(p.screenHeight(), 1));
  // Maps 0..w to -1..1: pixel 600 of 800 gives 0.5.
  float ndcX = pixel.x / w * 2.0f - 1.0f;
  float ndcY = pixel.y / h * 2.0f - 1.0f;
  float z = pixel.z;
  if (orthographic) return {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, z};
  // Half the view's height at distance 1, about 0.577 for 60 degrees; multiplying by z scales it
  // to the wanted depth.
  float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
  return {ndcX * halfHeight * aspect() * z, ndcY * halfHeight * z, z};
}

Ray Camera::screenPointToRay(Vec3 pixel) const {
  const Transform& t = transform();
  Quat rot = t.rotation();
  Vec3 onNear = viewPoint({pixel.x, pixel.y, nearClip});
  // The eye is the camera-space origin, so in perspective the near-plane point is also the ray's
  // direction once normalized.
  Vec3 direction = orthographic ? rot * Vec3::forward() : (rot * onNear).normalized();
  return {t.position() + rot * onNear, direction};
}

Vec3 Camera::screenToWorldPoint(Vec3 pixel) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * viewPoint(pixel);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  // Subtracts the position before undoing the rotation, the reverse of the order in
  // screenToWorldPoint.
  Vec3 local = t.rotation().inverse() * (world - t.position());
  const Platform& p = engine().platform();
  float ndcX, ndcY;
  if (orthographic) {
    ndcX = local.x / (orthographicSize * aspect());
    ndcY = local.y / orthographicSize;
  } else {
    float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
    // A point in the camera's own plane has no pixel; place it as if just in front.
    float z = std::fabs(local.z) < 1e-20f ? 1e-20f : local.z;
    ndcX = local.x / (z * halfHeight * aspect());
    ndcY = local.y / (z * halfHeight);
  }
  // Returns the unadjusted depth, so callers can still tell a point in or behind the camera's
  // plane.
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(p.screenWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(p.screenHeight()), local.z};
}

Camera* mainCamera(Engine& engine) {
  for (GameObject* o : engine.findAllWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>()) return c;
  return nullptr;
}

}  // namespace engine
