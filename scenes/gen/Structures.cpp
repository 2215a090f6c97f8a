#include "Structures.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace scenegen {

namespace {

constexpr double kSideGap = 0.02;    // between neighbouring blocks in a row: they never touch at rest
constexpr double kShapeGap = 0.4;    // between shapes of one line
constexpr double kLineGap = 0.8;     // between lines, front to back
constexpr double kPillarPitch = 1.6; // bridge pillar spacing; a 1.5 beam rests 0.2 on each pillar

/// A shape's blocks relative to its own origin: left edge x = 0, centred on z = 0, on y = 0.
struct Shape {
  std::vector<Block> blocks;
  double width = 0, depth = 0, height = 0;
  void put(double x, double y, V3 scale, int rx, int ry) {
    blocks.push_back({{x, y, 0}, scale, rx, ry});
    width = std::max(width, x + scale[0] / 2);
    depth = std::max(depth, scale[2]);
    height = std::max(height, y + scale[1] / 2);
  }
};

// The blocks. Base unit 0.5: a cube is 1 × 1, a brick 1 × 0.5, a pillar 0.5 wide.
const V3 kCube{1, 1, 1};
const V3 kBrick{1, 0.5, 0.5};
V3 pillar(int b) { return {0.5, 0.5 * b, b > 6 ? 1.0 : 0.5}; }  // deeper when tall, so it stands
V3 plank(int l) { return {0.5 * l, 0.5, 1.0}; }

void tower(Shape& s, int h) {
  for (int k = 0; k < h; ++k) s.put(0.5, 0.5 + k, kCube, 1, 1);
}

void line(Shape& s, int n) {
  for (int i = 0; i < n; ++i) s.put(0.5 + i * (1 + kSideGap), 0.5, kCube, 1, 1);
}

void pyramid(Shape& s, int r) {
  const double pitch = 1 + kSideGap;
  for (int row = 0; row < r; ++row)
    for (int i = 0; i < r - row; ++i) s.put(0.5 + row * pitch / 2 + i * pitch, 0.5 + row, kCube, 1, 1);
}

void wall(Shape& s, int w, int h) {
  // Running bond: every other row is offset by half a brick, with a half
  // brick (a 1×1 block) closing each end so no brick overhangs.
  const double pitch = 1 + kSideGap;
  const V3 half{0.5, 0.5, 0.5};
  const double right = w * pitch - kSideGap;
  for (int row = 0; row < h; ++row) {
    const double y = 0.25 + 0.5 * row;
    if (row % 2 == 0) {
      for (int i = 0; i < w; ++i) s.put(0.5 + i * pitch, y, kBrick, 2, 1);
      continue;
    }
    s.put(0.25, y, half, 1, 1);
    for (int i = 0; i < w - 1; ++i) s.put(0.5 + pitch / 2 + i * pitch, y, kBrick, 2, 1);
    s.put(right - 0.25, y, half, 1, 1);
  }
}

void row(Shape& s, int n, int b) {
  const double pitch = 0.5 + 0.35;
  for (int i = 0; i < n; ++i) s.put(0.25 + i * pitch, 0.25 * b, pillar(b), 1, b);
}

void planks(Shape& s, int n, int l) {
  for (int k = 0; k < n; ++k) s.put(0.25 * l, 0.25 + 0.5 * k, plank(l), l, 1);
}

void gate(Shape& s, int b) {
  s.put(0.25, 0.25 * b, pillar(b), 1, b);
  s.put(4.75, 0.25 * b, pillar(b), 1, b);
  s.put(2.5, 0.5 * b + 0.25, {5.0, 0.5, 0.5}, 10, 1);
}

// One level of a bridge: `spans` beams on spans + 1 pillars whose feet stand at `base`.
void bridgeLevel(Shape& s, double x0, double base, int spans) {
  const V3 pil{0.5, 2.0, 0.5}, beam{1.5, 0.5, 0.5};
  for (int i = 0; i <= spans; ++i) s.put(x0 + 0.25 + i * kPillarPitch, base + 1.0, pil, 1, 4);
  for (int i = 0; i < spans; ++i) s.put(x0 + 0.25 + i * kPillarPitch + kPillarPitch / 2, base + 2.25, beam, 3, 1);
}

void tiers(Shape& s, int k) {
  // Each level's pillars stand on the middles of the beams below.
  for (int level = 0; level < k; ++level) bridgeLevel(s, level * kPillarPitch / 2, 2.5 * level, k - level);
}

int number(const std::string& word, int lo, int hi, const std::string& shape) {
  int v = 0;
  size_t used = 0;
  try {
    v = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != word.size()) throw std::invalid_argument("'" + shape + "': '" + word + "' is not a number");
  if (v < lo || v > hi)
    throw std::invalid_argument("'" + shape + "': " + word + " is outside " + std::to_string(lo) + ".." +
                                std::to_string(hi));
  return v;
}

struct Range {
  int lo, hi;
};

/// The shapes by name: the ranges of their numbers and how they are laid out.
struct ShapeKind {
  const char* name;
  std::vector<Range> args;
  void (*build)(Shape&, const std::vector<int>&);
};

const std::vector<ShapeKind>& shapeKinds() {
  static const std::vector<ShapeKind> kinds = {
      {"tower", {{1, 12}}, [](Shape& s, const std::vector<int>& a) { tower(s, a[0]); }},
      {"line", {{1, 12}}, [](Shape& s, const std::vector<int>& a) { line(s, a[0]); }},
      {"pyramid", {{1, 10}}, [](Shape& s, const std::vector<int>& a) { pyramid(s, a[0]); }},
      {"wall", {{2, 10}, {1, 10}}, [](Shape& s, const std::vector<int>& a) { wall(s, a[0], a[1]); }},
      {"row", {{1, 12}, {1, 10}}, [](Shape& s, const std::vector<int>& a) { row(s, a[0], a[1]); }},
      {"planks", {{1, 10}, {2, 10}}, [](Shape& s, const std::vector<int>& a) { planks(s, a[0], a[1]); }},
      {"gate", {{2, 10}}, [](Shape& s, const std::vector<int>& a) { gate(s, a[0]); }},
      {"bridge", {{1, 6}}, [](Shape& s, const std::vector<int>& a) { bridgeLevel(s, 0, 0, a[0]); }},
      {"tiers", {{1, 5}}, [](Shape& s, const std::vector<int>& a) { tiers(s, a[0]); }},
  };
  return kinds;
}

Shape shape(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) throw std::invalid_argument("empty shape in a structure");
  for (const ShapeKind& kind : shapeKinds()) {
    if (words[0] != kind.name) continue;
    if (words.size() != kind.args.size() + 1)
      throw std::invalid_argument("'" + text + "': " + kind.name + " takes " + std::to_string(kind.args.size()) +
                                  " number(s)");
    std::vector<int> args;
    for (size_t i = 0; i < kind.args.size(); ++i)
      args.push_back(number(words[i + 1], kind.args[i].lo, kind.args[i].hi, text));
    Shape s;
    kind.build(s, args);
    return s;
  }
  throw std::invalid_argument("unknown shape '" + words[0] + "'");
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

}  // namespace

Structure buildStructure(const std::string& text) {
  struct Line {
    std::vector<Block> blocks;
    double width = 0, depth = 0;
  };
  std::vector<Line> lines;
  Structure st;
  int shapes = 0;
  for (const std::string& lineText : split(text, '/')) {
    Line ln;
    double x = 0;
    bool first = true;
    for (const std::string& shapeText : split(lineText, '+')) {
      Shape s = shape(shapeText);
      if (!first) x += kShapeGap;
      first = false;
      ++shapes;
      for (Block b : s.blocks) {
        b.position[0] += x;
        b.shape = shapes;
        ln.blocks.push_back(b);
      }
      x += s.width;
      ln.depth = std::max(ln.depth, s.depth);
      st.height = std::max(st.height, s.height);
    }
    ln.width = x;
    for (Block& b : ln.blocks) b.position[0] -= x / 2;
    lines.push_back(std::move(ln));
  }
  // Lines front to back, then the whole centred on z = 0.
  double z = 0;
  std::vector<double> centres;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) z += lines[i - 1].depth / 2 + kLineGap + lines[i].depth / 2;
    centres.push_back(z);
  }
  double front = -lines.front().depth / 2, back = z + lines.back().depth / 2;
  double mid = (front + back) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    for (Block b : lines[i].blocks) {
      b.position[2] = centres[i] - mid;
      st.blocks.push_back(b);
    }
  for (const Line& ln : lines) st.width = std::max(st.width, ln.width);
  st.shapes = shapes;
  st.depth = back - front;
  return st;
}


}  // namespace scenegen
