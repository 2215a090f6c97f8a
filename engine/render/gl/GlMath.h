// 4×4 matrices for the GL renderer, column-major as GL reads them.
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine::gl {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }

  /// Translation, rotation and scale: p' = T R S p.
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x * s.x; r.at(1, 0) = x.y * s.x; r.at(2, 0) = x.z * s.x;
    r.at(0, 1) = y.x * s.y; r.at(1, 1) = y.y * s.y; r.at(2, 1) = y.z * s.y;
    r.at(0, 2) = z.x * s.z; r.at(1, 2) = z.y * s.z; r.at(2, 2) = z.z * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }
  /// World to camera space (x right, y up, z forward) for a camera at `pos` turned by `rot`.
  static Mat4 view(Vec3 pos, Quat rot) {
    Quat inv = rot.inverse();
    Vec3 x = inv * Vec3{1, 0, 0}, y = inv * Vec3{0, 1, 0}, z = inv * Vec3{0, 0, 1};
    Vec3 t = inv * (-pos);
    Mat4 r;
    r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
    r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
    r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }
  /// Perspective projection of camera space looking along +z: depth -1 at
  /// `near`, +1 at `far`; `fovY` in degrees.
  static Mat4 perspective(float fovY, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovY * 3.14159265f / 360.0f);
    Mat4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    return r;
  }
  /// Parallel projection of camera space looking along +z: `halfHeight` units
  /// up and down from the view axis, depth -1 at `near`, +1 at `far`.
  static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 1 / (halfHeight * aspect);
    r.at(1, 1) = 1 / halfHeight;
    r.at(2, 2) = 2 / (farZ - nearZ);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
  }
};

/// The matrix that turns normals for the model matrix `model` (its upper 3×3, inverted and transposed).
inline void normalMatrix(const Mat4& model, float out[9]) {
  float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
  float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
  float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  float inv = std::fabs(det) > 1e-30f ? 1.0f / det : 0.0f;
  // Inverse transpose = cofactor matrix / det, written column-major.
  float cof[9] = {A, B, C, -(b * i - c * h), a * i - c * g, -(a * h - b * g), b * f - c * e, -(a * f - c * d),
                  a * e - b * d};
  // cof holds rows of the cofactor matrix; the inverse transpose equals it, so
  // write it column-major.
  out[0] = cof[0] * inv; out[3] = cof[1] * inv; out[6] = cof[2] * inv;
  out[1] = cof[3] * inv; out[4] = cof[4] * inv; out[7] = cof[5] * inv;
  out[2] = cof[6] * inv; out[5] = cof[7] * inv; out[8] = cof[8] * inv;
}

}  // namespace engine::gl
