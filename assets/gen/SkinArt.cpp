// The looks of the skin shop: the 16 ball skin textures, wrapped round a UV
// sphere ("Textures/ballskin1" … "ballskin16"; 13 … 16 are sport balls with
// seams), the shop's pictures of all 17 ball skins drawn from the same
// patterns ("UI/ballskin0" … "ballskin16") and the 8 background skins in
// their sky tints ("UI/backskin1" … "backskin8").
//
// Every pattern is a colour for a point of the unit sphere, so the texture
// (equirectangular: u once round the equator, v from the bottom pole to the
// top, as the sphere mesh maps it) and the picture (the ball seen from the
// front, turned a little so its seams show) agree.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Art.h"
#include "Canvas.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

struct V {
  float x, y, z;
};
float dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V norm(V a) {
  float l = std::sqrt(dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
/// 1 inside a line of half-width `w` around the zero set of `d` (d a distance-like value), antialiased.
float line(float d, float w, float aa = 0.012f) { return 1.0f - smooth01(w - aa, w + aa, std::fabs(d)); }

float hue2(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}
Rgba hsl(float h, float s, float l) {
  float q = l < 0.5f ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  return {hue2(p, q, h + 1.0f / 3), hue2(p, q, h), hue2(p, q, h - 1.0f / 3), 1};
}

/// Points spread evenly over the sphere (a Fibonacci lattice).
V spread(int i, int n) {
  float y = 1 - 2 * (i + 0.5f) / n, r = std::sqrt(1 - y * y), a = i * 2.39996323f;
  return {r * std::cos(a), y, r * std::sin(a)};
}

/// The centres of a football's faces: 12 pentagons (first) and 20 hexagons.
const std::array<V, 32>& footballFaces() {
  static const std::array<V, 32> faces = [] {
    std::array<V, 32> f{};
    const float p = (1 + std::sqrt(5.0f)) / 2, ip = 1 / p;
    int k = 0;
    for (float a : {-1.0f, 1.0f})
      for (float b : {-p, p}) {
        f[k++] = norm({0, a, b});
        f[k++] = norm({a, b, 0});
        f[k++] = norm({b, 0, a});
      }
    for (float a : {-1.0f, 1.0f})
      for (float b : {-1.0f, 1.0f})
        for (float c : {-1.0f, 1.0f}) f[k++] = norm({a, b, c});
    for (float a : {-ip, ip})
      for (float b : {-p, p}) {
        f[k++] = norm({0, a, b});
        f[k++] = norm({a, b, 0});
        f[k++] = norm({b, 0, a});
      }
    return f;
  }();
  return faces;
}

/// Longitude in [0, 1) and latitude from the bottom in [0, 1].
void uv(V n, float& u, float& v) {
  u = std::atan2(n.z, n.x) / (2 * kPi);
  if (u < 0) u += 1;
  v = 1 - std::acos(std::clamp(n.y, -1.0f, 1.0f)) / kPi;
}

/// The seam of a tennis ball or a baseball: it splits the sphere into two equal halves.
float seam(V n, float bend) { return n.z - bend * (n.x * n.x - n.y * n.y); }

Rgba pattern(int skin, V n) {
  const Rgba white{1, 1, 1, 1};
  float u, v;
  uv(n, u, v);
  switch (skin) {
    case 1: {  // red and white bands
      float b = std::sin((n.y + 1) * 4.5f * kPi);
      return mix(hex("#E53935"), white, smooth01(-0.08f, 0.08f, b));
    }
    case 2: {  // blue dots on yellow
      float best = -1;
      for (int i = 0; i < 26; ++i) best = std::max(best, dot(n, spread(i, 26)));
      return mix(hex("#FFD54F"), hex("#1E63D6"), smooth01(0.935f, 0.945f, best));
    }
    case 3: {  // green and white squares
      float a = std::sin(u * 12 * kPi) * std::sin(v * 6 * kPi);
      return mix(hex("#2EAD4B"), white, smooth01(-0.05f, 0.05f, a));
    }
    case 4: {  // orange zigzags on purple
      float tri = std::fabs(std::fmod(u * 10, 1.0f) - 0.5f) * 2;
      float b = std::sin((n.y + 0.22f * tri) * 3.5f * kPi);
      return mix(hex("#6A1B9A"), hex("#FF9800"), smooth01(-0.1f, 0.1f, b));
    }
    case 5: {  // pink rings round one axis
      float b = std::sin(std::acos(std::clamp(n.x, -1.0f, 1.0f)) * 9);
      return mix(white, hex("#EC407A"), smooth01(-0.1f, 0.1f, b));
    }
    case 6: {  // a teal spiral
      float b = std::sin(u * 4 * kPi + v * 10 * kPi);
      return mix(hex("#0D2B52"), hex("#1DE9B6"), smooth01(-0.12f, 0.12f, b));
    }
    case 7:  // rainbow from top to bottom
      return hsl(std::fmod(v * 0.85f + 0.02f, 1.0f), 0.85f, 0.55f);
    case 8: {  // black and gold halves, a gold line between
      Rgba c = n.x > 0 ? hex("#1A1A1A") : hex("#E0B43A");
      return mix(c, hex("#FFE082"), line(n.x, 0.04f));
    }
    case 9: {  // white waves on sky blue
      float b = std::sin((n.y + 0.18f * std::sin(u * 10 * kPi)) * 4 * kPi);
      return mix(hex("#29B6F6"), white, smooth01(0.55f, 0.7f, b));
    }
    case 10: {  // grey marble
      float m = noise(u * 16, v * 8, 16, 71) * 2.5f + noise(u * 48, v * 24, 48, 72);
      float vein = std::fabs(std::sin((n.x * 3 + n.y * 2 + m) * 2.2f));
      return mix(hex("#5E6470"), hex("#F4F4F6"), smooth01(0.08f, 0.35f, vein));
    }
    case 11: {  // camouflage
      float a = noise(u * 12, v * 6, 12, 81), b = noise(u * 12, v * 6, 12, 82);
      if (a > 0.62f) return hex("#3B2F20");
      if (b > 0.55f) return hex("#5B7A2E");
      return a > 0.42f ? hex("#8A9A5B") : hex("#C2B280");
    }
    case 12: {  // a starry night
      Rgba c = mix(hex("#0B0B2E"), hex("#5C2A9D"), 0.8f * smooth01(0.45f, 0.9f, noise(u * 8, v * 4, 8, 91)));
      float best = -1;
      for (int i = 0; i < 90; ++i) best = std::max(best, dot(n, spread(i, 90)));
      return mix(c, white, smooth01(0.9975f, 0.9988f, best));
    }
    case 13: {  // basketball: two great circles and two side curves, on pebbled orange
      Rgba c = mix(hex("#E8741E"), hex("#C85A10"), 0.35f * noise(u * 96, v * 48, 96, 101));
      float s = std::max({line(n.x, 0.022f), line(n.y, 0.022f), line(std::fabs(n.z) - 0.72f, 0.022f)});
      return mix(c, hex("#1B1B1B"), s);
    }
    case 14: {  // football: black pentagons, white hexagons, grey seams between
      // The nearest face by angle over its size, so the pentagons come out
      // smaller than the hexagons, as on the ball (16.5 and 19.2 degrees to
      // their edges).
      const auto& faces = footballFaces();
      float best = 1e9f, second = 1e9f;
      int face = 0;
      for (int i = 0; i < 32; ++i) {
        float a = std::acos(std::clamp(dot(n, faces[static_cast<size_t>(i)]), -1.0f, 1.0f)) / (i < 12 ? 16.5f : 19.2f);
        if (a < best) {
          second = best;
          best = a;
          face = i;
        } else if (a < second) {
          second = a;
        }
      }
      Rgba c = face < 12 ? hex("#1C1C1C") : hex("#F7F7F7");
      return mix(c, hex("#6A6A6A"), line(second - best, 0.0011f, 0.0004f));
    }
    case 15: {  // tennis ball: felt yellow-green with a white seam
      Rgba c = mix(hex("#D7E84A"), hex("#BFD630"), noise(u * 128, v * 64, 128, 111));
      return mix(c, white, line(seam(n, 0.8f), 0.05f));
    }
    case 16: {  // baseball: white with two red stitched seams
      Rgba c = mix(white, hex("#E8E2D6"), 0.4f * noise(u * 32, v * 16, 32, 121));
      float s = seam(n, 0.8f);
      float lines = std::max(line(s - 0.07f, 0.012f), line(s + 0.07f, 0.012f));
      float along = std::fmod(std::atan2(n.y, n.x) / (2 * kPi) * 56 + 56, 1.0f);
      float stitch = std::fabs(s) < 0.11f && std::fabs(s) > 0.03f && along < 0.45f ? 1.0f : 0.0f;
      return mix(c, hex("#C62828"), std::max(lines, stitch));
    }
    default:  // the plain ball, which a theme colours
      return white;
  }
}

/// The pattern wrapped as the sphere mesh maps it.
Picture texture(int skin) {
  const int w = 256, h = 128;
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float th = 2 * kPi * (x + 0.5f) / w, ph = kPi * (y + 0.5f) / h;  // rows from the top pole
      V n{std::sin(ph) * std::cos(th), std::cos(ph), std::sin(ph) * std::sin(th)};
      p.at(x, y) = pattern(skin, n);
    }
  return p;
}

/// The ball seen from the front, turned a little, lit from the top left.
Picture ballPicture(int skin) {
  const int size = 128;
  const float r = 58, c = 64;
  const float tilt = 0.35f, turn = 0.5f;  // radians about x, then y
  const V light = norm({-0.55f, 0.65f, -0.55f});
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sx = (x + 0.5f - c) / r, sy = (c - y - 0.5f) / r, d2 = sx * sx + sy * sy;
      float k = std::clamp((1 - std::sqrt(d2)) * r + 0.5f, 0.0f, 1.0f);
      if (k <= 0) continue;
      V n{sx, sy, -std::sqrt(std::max(0.0f, 1 - d2))};  // towards the viewer, who looks along +z
      V a{n.x, n.y * std::cos(tilt) - n.z * std::sin(tilt), n.y * std::sin(tilt) + n.z * std::cos(tilt)};
      V b{a.x * std::cos(turn) + a.z * std::sin(turn), a.y, -a.x * std::sin(turn) + a.z * std::cos(turn)};
      float diffuse = std::max(0.0f, dot(n, light));
      Rgba col = scale(pattern(skin, b), 0.5f + 0.55f * diffuse);
      float shine = std::pow(std::max(0.0f, dot(n, norm({light.x, light.y, light.z - 1}))), 24.0f);
      col = mix(col, {1, 1, 1, 1}, 0.45f * shine);
      p.blend(x, y, col, k);
    }
  return p;
}

/// A background skin: a rounded square of the sky it gives, light at the
/// bottom, with two soft clouds.
Picture backgroundPicture(Rgba tint) {
  const int size = 128;
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = roundedRectDistance(x + 0.5f, y + 0.5f, 2, 2, size - 2.0f, size - 2.0f, 22);
      float k = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (k <= 0) continue;
      Rgba c = mix(tint, mix(tint, {1, 1, 1, 1}, 0.5f), static_cast<float>(y) / size);
      for (auto [cx, cy, cr] : {std::array<float, 3>{40, 44, 16}, std::array<float, 3>{88, 76, 20}}) {
        float cloud = std::hypot((x - cx) / 1.8f, y - cy) / cr;
        if (cloud < 1) c = mix(c, {1, 1, 1, 1}, 0.55f * (1 - cloud * cloud));
      }
      p.blend(x, y, c, k);
    }
  return p;
}

}  // namespace

std::vector<std::string> writeSkins(const std::string& out) {
  std::vector<std::string> files;
  for (int n = 1; n <= 16; ++n)
    savePicture(texture(n), out, "Textures/ballskin" + std::to_string(n) + ".png", files);
  for (int n = 0; n <= 16; ++n)
    savePicture(ballPicture(n), out, "UI/ballskin" + std::to_string(n) + ".png", files);
  // The sky tints of background skins 1 … 8.
  const char* tints[] = {"#00FFFF", "#31FF88", "#DAFF31", "#FFCB89", "#FFA1A1", "#F2A1FF", "#9293FF", "#FFFFFF"};
  for (int n = 1; n <= 8; ++n)
    savePicture(backgroundPicture(hex(tints[n - 1])), out, "UI/backskin" + std::to_string(n) + ".png", files);
  return files;
}

}  // namespace assetgen
