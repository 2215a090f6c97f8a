// An image in memory: 8 bits per channel, RGB or RGBA, rows from the bottom
// up (pixel (0, 0) is the bottom-left corner, as in render textures and GL
// read-backs). PNG encoding writes the top row first, so files look upright.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Bitmap {
 public:
  Bitmap() = default;
  /// A width × height image of `channels` (3 or 4) channels, every byte 0.
  Bitmap(int width, int height, int channels = 4);

  int width() const { return w_; }
  int height() const { return h_; }
  int channels() const { return c_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  std::vector<uint8_t>& bytes() { return data_; }
  const std::vector<uint8_t>& bytes() const { return data_; }
  uint8_t* row(int y) { return data_.data() + static_cast<size_t>(y) * w_ * c_; }
  const uint8_t* row(int y) const { return data_.data() + static_cast<size_t>(y) * w_ * c_; }

  /// The pixel at (x, y) from the bottom-left; alpha 1 for RGB images. Out of range: transparent black.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(Color c);
  /// Copies the rectangle (sx, sy, w, h) of `src` to (dx, dy) of this image,
  /// clamped to both images; channels are converted (alpha 255 when `src` has none).
  void blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy);
  /// Turns rows top-down ↔ bottom-up.
  void flipRows();

 private:
  int w_ = 0, h_ = 0, c_ = 4;
  std::vector<uint8_t> data_;
};

/// 0..1 → 0..255, rounded, clamped.
uint8_t toByte(float v);

}  // namespace engine
