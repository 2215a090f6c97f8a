/*
 * Implements the rotation arithmetic, angle wrapping and hex colour parsing. Angles are degrees at
 * the interface and radians inside. Quat::euler composes three axisAngle turns, and eulerAngles
 * undoes that same order, so the two must change together.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 n = axis.normalized();
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  // A quaternion holds the half angle: 90 degrees about y gives h = 45 degrees and about (0,
  // 0.707, 0, 0.707).
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

// Equals q * v * inverse(q) with two cross products instead of two quaternion products. This holds
// only for a unit quaternion.
Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // A quaternion of almost no length has no direction to keep, so the identity is returned instead
  // of dividing by it.
  if (l < 1e-20f) return {};
  return {x / l, y / l, z / l, w / l};
}

float wrapDegrees(float a) {
  // fmod keeps the sign of its input: -450 gives -90, which the next step turns into 270.
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
  return r;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix of q = Ry * Rx * Rz; element m[row][col].
  Quat q = normalized();
  double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  double m12 = 2 * (qy * qz - qw * qx);  // row 1 (y), col 2 (z)
  double sx = -m12;
  // Rounding can push the sine just past 1 in size, where asin would return NaN.
  if (sx > 1) sx = 1;
  if (sx < -1) sx = -1;
  double pitch = std::asin(sx);
  double yaw, roll;
  // The four elements below all carry the cosine of the pitch as a factor. Near 90 degrees up or
  // down they vanish, and atan2 would return noise.
  if (std::fabs(sx) < 0.9999999) {
    double m02 = 2 * (qx * qz + qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    double m20 = 2 * (qx * qz - qw * qy);
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    yaw = std::atan2(-m20, m00);
    roll = 0;
  }
  return {wrapDegrees(static_cast<float>(pitch) * kRadToDeg),
          wrapDegrees(static_cast<float>(yaw) * kRadToDeg),
          wrapDegrees(static_cast<float>(roll) * kRadToDeg)};
}

bool Color::parseHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so the six-digit form is opaque.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      byte = byte * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    v[i] = byte;
  }
  // Written only after every digit has passed, so a failed parse leaves `out` untouched. "#FF8000"
  // gives bytes 255, 128, 0 and 255, or about (1, 0.502, 0, 1).
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

}  // namespace engine
