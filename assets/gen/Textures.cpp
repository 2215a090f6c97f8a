// Backgrounds, stage tables and block textures.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "Art.h"
#include "Canvas.h"

namespace assetgen {

// Built on the first call and kept until the program ends, so the reference stays valid. The order
// matters: it sets the background numbers and the table seeds, so a theme put in the middle
// changes the ones after it.
const std::vector<Theme>& themes() {
  static const std::vector<Theme> t = {
      {"blue", "#8DDEFF", "#3F86E8", "#1E4FA8"},   {"orange", "#FFD18D", "#F08A2C", "#B4561A"},
      {"green", "#96FFA8", "#3DB85A", "#1F7A35"},  {"purple", "#CDA5FF", "#9A5BE0", "#5E2F9E"},
      {"pink", "#FFB0DC", "#EA5FB4", "#A8327A"},   {"red", "#FFA3A3", "#E24646", "#9E2323"},
  };
  return t;
}

// Creates missing folders first. A failed save throws before the path is listed, so the list names
// just files that were saved.
void savePicture(const Picture& p, const std::string& out, const std::string& rel, std::vector<std::string>& list) {
  std::filesystem::path file = std::filesystem::path(out) / rel;
  std::filesystem::create_directories(file.parent_path());
  if (!p.save(file.string())) throw std::runtime_error("cannot write " + file.string());
  list.push_back(rel);
}

namespace {

constexpr float kPi = 3.14159265f;

// Wood grain in [0, 1]: long wavy lines along x, broken up by noise.
float grain(float x, float y, float scale, uint32_t seed) {
  // Shifts the lines by a strong coarse noise and a weak fine one. Both are stretched along x, so
  // the lines bend gently.
  float n = noise(x / (40 * scale), y / (12 * scale), 4096, seed) * 6 + noise(x / (9 * scale), y / (3 * scale), 4096, seed + 7);
  // Without the noise, a line repeats every 11 * scale pixels in y, or 22 at scale 2.
  float v = 0.5f + 0.5f * std::sin((y / (5.5f * scale) + n) * kPi);
  // Cubing narrows the lines and leaves more plain wood between them: 0.5 drops to 0.125.
  return std::pow(v, 3.0f);
}

}  // namespace

std::vector<std::string> writeBackgrounds(const std::string& out) {
  std::vector<std::string> files;
  const int w = 360, h = 640;
  int index = 1;
  for (const Theme& t : themes()) {
    Picture p(w, h);
    Rgba top = hex(t.sky), bottom = mix(hex(t.sky), {1, 1, 1, 1}, 0.75f), deep = hex(t.table);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float v = static_cast<float>(y) / (h - 1);
        Rgba c = mix(top, bottom, v);
        // Soft diagonal bands.
        float band = 0.5f + 0.5f * std::sin((x + y * 0.6f) / 38.0f);
        c = mix(c, {1, 1, 1, 1}, 0.06f * band);
        p.at(x, y) = c;
      }
    // Round soft lights, placed the same way every build.
    for (int i = 0; i < 14; ++i) {
      // The position depends on i and the theme's index, so each theme has its own layout that
      // repeats on each build.
      float cx = noise(i * 3.1f, 1.7f, 1024, 11 + index) * w;
      float cy = noise(2.3f, i * 2.9f, 1024, 23 + index) * h;
      float r = 18 + 50 * noise(i * 1.3f, 5.1f, 1024, 5 + index);
      // Lights 0, 3, 6, 9 and 12 take a pale tint of the table colour; the other nine are white.
      Rgba col = i % 3 == 0 ? mix(deep, {1, 1, 1, 1}, 0.55f) : Rgba{1, 1, 1, 1};
      // Visits just the light's bounding box, clipped to the picture because a light may hang over
      // its edge.
      for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(h, static_cast<int>(cy + r) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r)); x < std::min(w, static_cast<int>(cx + r) + 1); ++x) {
          float d = std::hypot(x - cx, y - cy) / r;
          // Opacity is 0.22 at the centre, 0.165 at half the radius and 0 at the rim, so no
          // outline shows.
          if (d < 1) p.blend(x, y, col, 0.22f * (1 - d * d));
        }
    }
    savePicture(p, out, "Textures/background/texture" + std::to_string(index) + ".png", files);
    ++index;
  }
  return files;
}

std::vector<std::string> writeStageTables(const std::string& out) {
  std::vector<std::string> files;
  const int n = 512;
  uint32_t seed = 100;
  for (const Theme& t : themes()) {
    Picture p(n, n);
    Rgba base = hex(t.table), dark = hex(t.deep);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float g = grain(static_cast<float>(x), static_cast<float>(y), 2.0f, seed);
        Rgba c = mix(base, dark, 0.35f * g);
        c = mix(c, {1, 1, 1, 1}, 0.10f * noise(x / 6.0f, y / 60.0f, 4096, seed + 3));
        // Planks across the table.
        int plank = y % 128;
        // The first 3 rows of each 128 are darkened, which makes seams between four planks.
        if (plank < 3) c = mix(c, dark, 0.6f);
        // A rim round the top.
        float edge = std::min({x, y, n - 1 - x, n - 1 - y}) / 18.0f;
        // Pure dark at the border, fading to the wood over 18 pixels. It comes after the seams, so
        // the rim covers their ends.
        if (edge < 1) c = mix(dark, c, edge);
        p.at(x, y) = c;
      }
    savePicture(p, out, std::string("Textures/stagetable_") + t.name + ".png", files);
    ++seed;
  }
  return files;
}

namespace {

// A block of `across` × `down` unit squares in one texture, each square a
// light wooden tile with a bevelled edge.
Picture block(int across, int down, uint32_t seed) {
  // Keeps the longer side within 1024 pixels for the sizes used here: up to 8 squares get 128
  // pixels each, 9 get 113 and 10 get 102.
  const int unit = std::max(16, std::min(128, 1024 / std::max(across, down)));
  int w = unit * across, h = unit * down;
  Picture p(w, h);
  Rgba wood = hex("#F2DDB6"), grainCol = hex("#C89A63"), edgeCol = hex("#9C6B3A");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float g = grain(static_cast<float>(x), static_cast<float>(y), unit / 128.0f + 0.5f, seed);
      Rgba c = mix(wood, grainCol, 0.45f * g);
      // The position within one square restarts at each tile, while the grain above uses
      // whole-picture coordinates and runs on across tiles.
      int ux = x % unit, uy = y % unit;
      // Distance to the nearest tile edge in bevel widths; a width is 9% of the tile, about 11.5
      // pixels at 128.
      float d = static_cast<float>(std::min({ux, uy, unit - 1 - ux, unit - 1 - uy})) / (unit * 0.09f);
      // Squaring keeps the dark edge wider: halfway in, the wood has a 25% share.
      if (d < 1) c = mix(edgeCol, c, d * d);
      // Light from the top-left on the bevel.
      if (d < 1 && (ux < uy ? ux : uy) == std::min({ux, uy, unit - 1 - ux, unit - 1 - uy}))
        c = mix(c, {1, 1, 1, 1}, 0.25f * (1 - d));
      p.at(x, y) = c;
    }
  return p;
}

}  // namespace

std::vector<std::string> writeBlocks(const std::string& out) {
  std::vector<std::string> files;
  // 1:B blocks stand B units tall; A:1 blocks lie A units wide ("block_1-1" is the plain cube).
  for (int b = 1; b <= 10; ++b)
    savePicture(block(1, b, 300 + b), out, "Textures/block_1-" + std::to_string(b) + ".png", files);
  // Starts at 2 because the loop above has already written block_1-1.
  for (int a = 2; a <= 10; ++a)
    savePicture(block(a, 1, 400 + a), out, "Textures/block_" + std::to_string(a) + "-1.png", files);
  return files;
}

}  // namespace assetgen
