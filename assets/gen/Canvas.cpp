/*
 * Drawing basics for the generated art: colours, a float pixel buffer, tiling noise and a shape
 * distance. Drawing code works out a colour and a coverage per pixel, often from the noise and
 * distance functions, and hands them to the picture, which stays in float until it is saved as
 * 8-bit PNG.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

// Needs six characters after the optional '#'; later ones are ignored and alpha is 1. A non-hex
// character counts as 0. "8D" gives 8 * 16 + 13 = 141, so 141 / 255.
Rgba hex(const char* t) {
  auto h = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  const char* p = t[0] == '#' ? t + 1 : t;
  return {(h(p[0]) * 16 + h(p[1])) / 255.0f, (h(p[2]) * 16 + h(p[3])) / 255.0f, (h(p[4]) * 16 + h(p[5])) / 255.0f, 1};
}

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Picture::Picture(int w, int h, Rgba fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

// Points off the picture are ignored, so shapes may overhang its edges.
void Picture::blend(int x, int y, Rgba c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  k = std::clamp(k, 0.0f, 1.0f) * c.a;
  if (k <= 0) return;
  Rgba& d = at(x, y);
  float outA = k + d.a * (1 - k);
  if (outA <= 0) return;
  // Colours aren't premultiplied, hence the division: white at k 0.5 over a clear pixel stays
  // white with alpha 0.5, and over opaque black gives 0.5 grey.
  d.r = (c.r * k + d.r * d.a * (1 - k)) / outA;
  d.g = (c.g * k + d.g * d.a * (1 - k)) / outA;
  d.b = (c.b * k + d.b * d.a * (1 - k)) / outA;
  d.a = outA;
}

bool Picture::save(const std::string& file) const {
  std::vector<unsigned char> bytes(px_.size() * 4);
  auto b = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    bytes[i * 4] = b(px_[i].r);
    bytes[i * 4 + 1] = b(px_[i].g);
    bytes[i * 4 + 2] = b(px_[i].b);
    bytes[i * 4 + 3] = b(px_[i].a);
  }
  return stbi_write_png(file.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
}

namespace {
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393U + static_cast<uint32_t>(y) * 668265263U + seed * 2246822519U;
  h = (h ^ (h >> 13)) * 1274126177U;
  return h ^ (h >> 16);
}
float lattice(int x, int y, int period, uint32_t seed) {
  // % keeps the sign in C++, so the second step brings -1 with period 16 to 15.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(hash(x, y, seed) & 0xFFFFFF) / 16777215.0f;
}
float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

// Blends the four surrounding lattice values. To tile, the input must span whole periods: u * 16
// with period 16 meets itself at u = 1.
float noise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = smooth(x - x0), fy = smooth(y - y0);
  float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
  float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float roundedRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Shrinks the box by `r`, then takes `r` off the distance to it. For a 10 x 10 box with r 2, the
  // centre gives -3 - 2 = -5 and the corner sqrt(8) - 2, about 0.83, outside.
  float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
  float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - r;
}

}  // namespace assetgen
