/*
 * Keeps an image as packed bytes and converts between 0..1 colours and 0..255 bytes as pixels are
 * read and written. Rows follow each other without padding, so blit and flipRows can move whole
 * runs of bytes at once. Single-pixel access checks its coordinates, while blit clips its
 * rectangle first and then works on row pointers directly.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {

uint8_t toByte(float v) {
  // The negated test also catches NaN, which fails every comparison and would otherwise reach the
  // cast.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  // Adding 0.5 turns the cast's truncation into rounding: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Negative sizes become 0 and any channel count but 3 becomes 4. The buffer size is computed from
// the other members, so they must stay declared before data_.
Bitmap::Bitmap(int width, int height, int channels)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), c_(channels == 3 ? 3 : 4),
      data_(static_cast<size_t>(w_) * h_ * c_, 0) {}

Color Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  const uint8_t* p = row(y) + static_cast<size_t>(x) * c_;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, c_ == 4 ? p[3] / 255.0f : 1.0f};
}

void Bitmap::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  uint8_t* p = row(y) + static_cast<size_t>(x) * c_;
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  if (c_ == 4) p[3] = toByte(c.a);
}

void Bitmap::fill(Color c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) setPixel(x, y, c);
}

void Bitmap::blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy) {
  // Clamp the source rectangle to the source, then the destination to this image.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  // A shift of the destination edge shifts the source equally: dx = -3 with w = 10 skips 3 source
  // columns and leaves w = 7.
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.w_ - sx, w_ - dx});
  h = std::min({h, src.h_ - sy, h_ - dy});
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.row(sy + y) + static_cast<size_t>(sx) * src.c_;
    uint8_t* d = row(dy + y) + static_cast<size_t>(dx) * c_;
    if (src.c_ == c_) {
      std::memcpy(d, s, static_cast<size_t>(w) * c_);
      continue;
    }
    for (int x = 0; x < w; ++x, s += src.c_, d += c_) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      if (c_ == 4) d[3] = src.c_ == 4 ? s[3] : 255;
    }
  }
}

// With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
void Bitmap::flipRows() {
  size_t stride = static_cast<size_t>(w_) * c_;
  std::vector<uint8_t> tmp(stride);
  for (int y = 0; y < h_ / 2; ++y) {
    uint8_t* a = row(y);
    uint8_t* b = row(h_ - 1 - y);
    std::memcpy(tmp.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, tmp.data(), stride);
  }
}

}  // namespace engine
