// A float RGBA picture for drawing generated art, written out as PNG.
// Rows run top-down here (as in the file); (0, 0) is the top-left corner.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba hex(const char* text);  ///< "#RRGGBB" → colour
Rgba mix(Rgba a, Rgba b, float t);
Rgba scale(Rgba c, float k);  ///< rgb times k, alpha kept

class Picture {
 public:
  Picture(int w, int h, Rgba fill = {0, 0, 0, 0});
  int width() const { return w_; }
  int height() const { return h_; }
  Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  Rgba get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  /// Paints `c` over the pixel with coverage `k` (0..1), alpha blended.
  void blend(int x, int y, Rgba c, float k);
  /// Writes an 8-bit RGBA PNG; false on failure.
  bool save(const std::string& file) const;

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

/// Smooth value noise in [0, 1] with period `period` on both axes.
float noise(float x, float y, int period, uint32_t seed);
/// Signed distance from (px, py) to a rounded rectangle (negative inside).
float roundedRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius);

}  // namespace assetgen
