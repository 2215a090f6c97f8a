// UI sprites: white shapes on transparent ground, so the UI's colours tint
// them. Drawn from signed distances (negative inside), antialiased.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Art.h"
#include "Canvas.h"

namespace assetgen {

namespace {

using Shape = std::function<float(float x, float y)>;

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A stroke of half-width r with round ends, from a to b. The two ends must differ, or the
// projection divides by zero.
float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Position of the nearest point along the stroke, 0 at a and 1 at b. The clamp makes points
  // beyond an end measure to that end, which rounds it.
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// A convex polygon given counter-clockwise... or clockwise: the distance is
// taken as the largest signed distance to its edges (exact enough inside and
// near the outline for antialiasing).
float polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
  float best = -1e9f;
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    auto [ax, ay] = pts[i];
    auto [bx, by] = pts[(i + 1) % pts.size()];
    // Twice the signed area; just its sign is used, to tell which way the points run.
    area += ax * by - bx * ay;
  }
  float sign = area > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    auto [ax, ay] = pts[i];
    auto [bx, by] = pts[(i + 1) % pts.size()];
    float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
    // Signed distance to the line through this edge, negative on the inner side after the sign is
    // applied. Two equal neighbouring points would make len zero.
    float d = sign * ((x - ax) * ey - (y - ay) * ex) / len;
    // The largest value is negative only when the point is inside all edges, which is why the
    // outline must be convex. Subtracting a number from the result moves each edge outwards and
    // keeps the corners sharp.
    best = std::max(best, d);
  }
  return best;
}

float unite(float a, float b) { return std::min(a, b); }
// Removes b from a, so the order of arguments matters. Shapes added with unite() after a cut are
// not affected by it.
float cut(float a, float b) { return std::max(a, -b); }

Picture draw(int size, const Shape& s, bool shade = false) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at the pixel's centre, so shape coordinates run from 0 to size with whole numbers
      // on pixel borders.
      float d = s(x + 0.5f, y + 0.5f);
      // Turns distance into coverage over one pixel: -0.5 or less is full, 0 is half and 0.5 or
      // more is empty.
      float k = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (k <= 0) continue;
      Rgba c{1, 1, 1, 1};
      if (shade) c = scale(c, 1.0f - 0.12f * static_cast<float>(y) / size);  // a little darker at the bottom
      p.blend(x, y, c, k);
    }
  return p;
}

}  // namespace

std::vector<std::string> writeSprites(const std::string& out) {
  std::vector<std::string> files;
  // Each name becomes UI/name.png under out, and savePicture() adds that path to the returned
  // list.
  auto save = [&](const char* name, const Picture& p) { savePicture(p, out, std::string("UI/") + name + ".png", files); };
  const float S = 128;

  save("white", Picture(8, 8, {1, 1, 1, 1}));
  save("button", draw(128, [&](float x, float y) { return roundedRectDistance(x, y, 2, 2, S - 2, S - 2, 36); }, true));
  save("panel", draw(128, [&](float x, float y) { return roundedRectDistance(x, y, 1, 1, S - 1, S - 1, 24); }));
  // The button's outline, so a frame drawn with the button's border lies exactly on its edge.
  save("frame", draw(128, [&](float x, float y) {
         float o = roundedRectDistance(x, y, 2, 2, S - 2, S - 2, 36);
         // Inside where o lies between -9 and 0, a band 9 pixels wide just within the button's
         // edge.
         return std::max(o, -(o + 9));
       }));
  save("circle", draw(128, [&](float x, float y) { return circle(x, y, 64, 64, 62); }, true));
  save("ring", draw(128, [&](float x, float y) {
         float d = circle(x, y, 64, 64, 58);
         // The absolute value turns the disc into a line at radius 58, and the 5 gives it
         // thickness: radii 53 to 63.
         return std::fabs(d) - 5;
       }));
  save("arrow_left", draw(128, [&](float x, float y) {
         // Both strokes end at (40, 64), where their round ends merge into a smooth tip.
         return unite(segment(x, y, 84, 24, 40, 64, 11), segment(x, y, 40, 64, 84, 104, 11));
       }));
  save("arrow_right", draw(128, [&](float x, float y) {
         return unite(segment(x, y, 44, 24, 88, 64, 11), segment(x, y, 88, 64, 44, 104, 11));
       }));
  save("pause", draw(128, [&](float x, float y) {
         return unite(roundedRectDistance(x, y, 34, 24, 56, 104, 6), roundedRectDistance(x, y, 72, 24, 94, 104, 6));
       }));
  save("play", draw(128, [&](float x, float y) { return polygon(x, y, {{40, 22}, {104, 64}, {40, 106}}) - 2; }));
  save("next", draw(128, [&](float x, float y) {
         return unite(polygon(x, y, {{24, 26}, {72, 64}, {24, 102}}) - 2, polygon(x, y, {{62, 26}, {110, 64}, {62, 102}}) - 2);
       }));
  save("retry", draw(128, [&](float x, float y) {
         float ringD = std::fabs(circle(x, y, 64, 68, 36)) - 9;
         // Open the ring at the top right, where the arrow head sits.
         float gap = polygon(x, y, {{64, 68}, {64, 0}, {128, 0}, {128, 40}});
         float head = polygon(x, y, {{60, 10}, {92, 32}, {60, 52}});
         // The head is added after the cut, since it overlaps the gap and would otherwise lose
         // that part.
         return unite(cut(ringD, gap), head);
       }));
  save("home", draw(128, [&](float x, float y) {
         float roof = polygon(x, y, {{64, 16}, {114, 62}, {14, 62}});
         float body = roundedRectDistance(x, y, 30, 56, 98, 110, 4);
         // Reaches to y 112, below the body's edge at 110, so the cut leaves the doorway open at
         // the bottom.
         float door = roundedRectDistance(x, y, 54, 76, 74, 112, 3);
         return cut(unite(roof, body), door);
       }));
  save("sound_on", draw(128, [&](float x, float y) {
         float box = roundedRectDistance(x, y, 14, 48, 38, 80, 3);
         float cone = polygon(x, y, {{34, 48}, {62, 24}, {62, 104}, {34, 80}});
         // Two arcs about the cone's mouth, within 50 degrees of the horizontal.
         float wedge = 0.84f * std::fabs(y - 64) - (x - 58);
         // The wedge is negative where |y - 64| is less than (x - 58) / 0.84, a slope of 1.19 or
         // about 50 degrees. Taking the larger value keeps the part of the ring inside it, here
         // radii 19 to 29.
         float w1 = std::max(std::fabs(circle(x, y, 58, 64, 24)) - 5, wedge);
         float w2 = std::max(std::fabs(circle(x, y, 58, 64, 44)) - 5, wedge);
         return unite(unite(box, cone), unite(w1, w2));
       }));
  save("sound_off", draw(128, [&](float x, float y) {
         float box = roundedRectDistance(x, y, 14, 48, 38, 80, 3);
         float cone = polygon(x, y, {{34, 48}, {62, 24}, {62, 104}, {34, 80}});
         float xmark = unite(segment(x, y, 78, 46, 110, 82, 6), segment(x, y, 78, 82, 110, 46, 6));
         return unite(unite(box, cone), xmark);
       }));
  save("lock", draw(128, [&](float x, float y) {
         float body = roundedRectDistance(x, y, 28, 56, 100, 112, 10);
         // The y - 58 term keeps the part of the ring above y 58, which forms the arch.
         float shackle = std::max(std::fabs(circle(x, y, 64, 56, 26)) - 7, y - 58);
         // The legs match the ring's sides, 64 - 33 to 64 - 19 and 64 + 19 to 64 + 33, and carry
         // the arch down into the body, which starts at y 56.
         float legs = unite(roundedRectDistance(x, y, 31, 52, 45, 62, 0), roundedRectDistance(x, y, 83, 52, 97, 62, 0));
         float hole = circle(x, y, 64, 82, 7);
         return cut(unite(unite(body, shackle), legs), hole);
       }));
  save("star", draw(128, [&](float x, float y) {
         // Five points: the union of five triangles from the centre.
         float best = 1e9f;
         for (int i = 0; i < 5; ++i) {
           // Starts at -90 degrees, which is up because y grows downwards, and steps 72 degrees
           // per point.
           float a0 = -3.14159265f / 2 + i * 2 * 3.14159265f / 5;
           // The notches lie 36 degrees to either side of the tip, so neighbouring points share a
           // notch.
           float a1 = a0 + 3.14159265f / 5, am = a0 - 3.14159265f / 5;
           float ox = 64 + 58 * std::cos(a0), oy = 66 + 58 * std::sin(a0);
           float ix = 64 + 24 * std::cos(a1), iy = 66 + 24 * std::sin(a1);
           float jx = 64 + 24 * std::cos(am), jy = 66 + 24 * std::sin(am);
           // The star as a whole is not convex, so polygon() gets it in triangles: two per point,
           // meeting on the line from the centre to the tip.
           best = unite(best, polygon(x, y, {{64, 66}, {jx, jy}, {ox, oy}}));
           best = unite(best, polygon(x, y, {{64, 66}, {ox, oy}, {ix, iy}}));
         }
         // On the seams between triangles the distance is 0, which would draw at half coverage.
         // Moving it to -0.5 makes them solid, and the outline grows by half a pixel.
         return best - 0.5f;
       }));
  save("check", draw(128, [&](float x, float y) {
         return unite(segment(x, y, 24, 66, 52, 94, 10), segment(x, y, 52, 94, 104, 34, 10));
       }));
  save("cube", draw(128, [&](float x, float y) { return roundedRectDistance(x, y, 20, 20, 108, 108, 10); }, true));
  {
    // A shaded ball: light from the top-left.
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        float d = circle(x + 0.5f, y + 0.5f, 64, 64, 60);
        float k = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (k <= 0) continue;
        // Measured from the highlight at (44, 44), up and left of the ball's centre, in units of
        // the radius.
        float lx = (x - 44) / 60.0f, ly = (y - 44) / 60.0f;
        // Brightness falls by 0.45 per radius. The far lower right rim is about 88 pixels away and
        // would reach 0.34, so the lower limit holds it at 0.45.
        float light = std::clamp(1.0f - 0.45f * std::sqrt(lx * lx + ly * ly), 0.45f, 1.0f);
        p.blend(x, y, {light, light, light, 1}, k);
      }
    save("ball", p);
  }
  // The skin shop: a shopping bag, and a price tag with its hole at the left
  // (drawn 2.5 times as wide as tall, the shape it is shown in).
  save("shop", draw(128, [&](float x, float y) {
         float bag = polygon(x, y, {{22, 46}, {106, 46}, {114, 114}, {14, 114}}) - 3;
         // Keeps the ring's upper half. The bag, grown by 3, starts at y 43, so the two overlap.
         float handle = std::max(std::fabs(circle(x, y, 64, 46, 22)) - 6, y - 46);
         float eyes = unite(circle(x, y, 46, 62, 5), circle(x, y, 82, 62, 5));
         return cut(unite(bag, handle), eyes);
       }));
  {
    const int w = 200, h = 80;
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        // The pointed end reaches to x 34 and the plate starts at 30, so they overlap without a
        // seam.
        float plate = unite(roundedRectDistance(fx, fy, 30, 2, w - 2.0f, h - 2.0f, 14),
                            polygon(fx, fy, {{34, 2}, {34, h - 2.0f}, {4, h / 2.0f}}) - 1);
        float d = cut(plate, circle(fx, fy, 24, h / 2.0f, 6));
        // The same coverage rule as in draw(), repeated here because draw() makes square pictures.
        float k = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (k > 0) p.blend(x, y, {1, 1, 1, 1}, k);
      }
    save("pricetag", p);
  }
  (void)S;
  return files;
}

}  // namespace assetgen
