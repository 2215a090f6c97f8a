#include "Props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Components.h"

namespace scenegen {

namespace {

constexpr int X = 0, Y = 1, Z = 2;
constexpr double kClear = 0.5;       // the least gap between a path and the table, the structure or another prop
constexpr double kSpare = 0.1;       // props stand this much further out than the least gap
constexpr double kOrbitClear = 1.0;  // paths stay this far inside the camera's orbit
constexpr double kOvershoot = 0.15;  // a mover passes its limits by up to two frames' travel

constexpr double kBlock = 0.8;   // the sliding blocks' edge
constexpr double kBlockMass = 20;  // heavy: a ball hardly slows it
const V3 kPlatform{1.6, 0.3, 1.6};
constexpr double kRiderSize = 1;
constexpr double kBarThickness = 0.4;
constexpr double kSupportHeight = 1;

enum class Kind { Velocity, Square, Step, Spinner, Supports };

/// What a prop class is and, for movers, the limits its centre turns at (world units).
struct PropClass {
  const char* name;
  Kind kind;
  int axis = X;
  double lo = 0, hi = 0;
  double start = 0;  ///< the centre's coordinate along the axis when the scene starts
};

const std::vector<PropClass>& propClassTable() {
  static const std::vector<PropClass> table = {
      {"cubemovehidari", Kind::Velocity, X, -4, 4, 0},
      {"cubemovemigi", Kind::Velocity, X, -4, 4, 0},
      {"cubemoveshita", Kind::Velocity, Z, -4, 4, 0},
      {"cubemuvetateue", Kind::Velocity, Z, -4, 4, 0},
      {"cubemoveuey", Kind::Velocity, Y, 1, 6, 1},
      {"cubemovezyouge", Kind::Velocity, Y, -3, 3, 0},
      {"cubemoveseihoukei", Kind::Square, X, -5, 5, -5},
      {"cubemovenot", Kind::Step, X, -5, 5, 0},
      {"cubemovenot2", Kind::Step, X, -5, 5, 0},
      {"cubemovenottate", Kind::Step, Y, -3, 1.7, 0},
      {"cubemoveupdown", Kind::Step, Y, -3, 3, 0},
      {"cubemovey", Kind::Step, Y, -5, 5, 0},
      {"cubemovey2", Kind::Step, Y, 0, 5, 0},
      {"rorate", Kind::Spinner},
      {"rotatemawaru", Kind::Spinner},
      {"rotatemawaru1", Kind::Spinner},
      {"supports", Kind::Supports},
  };
  return table;
}

const PropClass* findClass(const std::string& name) {
  for (const PropClass& c : propClassTable())
    if (name == c.name) return &c;
  return nullptr;
}

const PropClass& classOf(const Prop& p) { return *findClass(p.cls); }

// ------------------------------------------------------------------ parsing

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> items(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text + ",") {
    if (c != ',') {
      cur += c;
      continue;
    }
    if (!words(cur).empty()) out.push_back(cur);
    else if (!words(text).empty()) throw std::invalid_argument("empty prop in '" + text + "'");
    cur.clear();
  }
  return out;
}

Placement placement(const std::string& word, const std::string& item) {
  if (word == "front") return Placement::Front;
  if (word == "left") return Placement::Left;
  if (word == "right") return Placement::Right;
  if (word == "above") return Placement::Above;
  throw std::invalid_argument("'" + item + "': '" + word + "' is not front, left, right or above");
}

void checkPlacement(const PropClass& c, Placement p, const std::string& item) {
  bool ok = true;
  switch (c.kind) {
    case Kind::Velocity:
    case Kind::Step:
      // Along x it passes in front of the table; along z beside it; along y anywhere but above.
      if (p == Placement::Above) ok = false;
      if (c.axis == X && p != Placement::Front) ok = false;
      if (c.axis == Z && p == Placement::Front) ok = false;
      if (c.kind == Kind::Step && c.axis == Y && p == Placement::Front) ok = false;
      break;
    case Kind::Spinner:
      ok = p != Placement::Front;
      break;
    default:
      break;
  }
  if (!ok) throw std::invalid_argument("'" + item + "': " + c.name + " cannot stand there");
}

Prop parseProp(const std::string& item) {
  std::vector<std::string> w = words(item);
  const PropClass* c = findClass(w[0]);
  if (!c) throw std::invalid_argument("unknown prop '" + w[0] + "'");
  Prop p;
  p.cls = c->name;
  switch (c->kind) {
    case Kind::Square:
      if (w.size() != 1) throw std::invalid_argument("'" + item + "': the square mover takes no place");
      return p;
    case Kind::Supports:
      if (w.size() < 2) throw std::invalid_argument("'" + item + "': which shapes stand on supports?");
      for (size_t i = 1; i < w.size(); ++i) {
        size_t used = 0;
        int s = 0;
        try {
          s = std::stoi(w[i], &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used == 0 || used != w[i].size() || s < 1)
          throw std::invalid_argument("'" + item + "': '" + w[i] + "' is not a shape number");
        p.shapes.push_back(s);
      }
      return p;
    default:
      if (w.size() != 2) throw std::invalid_argument("'" + item + "': give the class and its place");
      p.place = placement(w[1], item);
      checkPlacement(*c, p.place, item);
      return p;
  }
}

// ------------------------------------------------------------------ geometry

struct Box {
  V3 lo, hi;
};

Box around(V3 c, V3 half) {
  return {{c[0] - half[0], c[1] - half[1], c[2] - half[2]}, {c[0] + half[0], c[1] + half[1], c[2] + half[2]}};
}

Box merge(const Box& a, const Box& b) {
  Box m;
  for (int i = 0; i < 3; ++i) {
    m.lo[i] = std::min(a.lo[i], b.lo[i]);
    m.hi[i] = std::max(a.hi[i], b.hi[i]);
  }
  return m;
}

/// The box `b`, placed while its mover's centre is at `from` along `axis`,
/// swept as that centre goes from `lo` to `hi`.
Box sweep(Box b, int axis, double from, double lo, double hi) {
  b.lo[axis] += std::min(lo, from) - from;
  b.hi[axis] += std::max(hi, from) - from;
  return b;
}

/// The largest of the per-axis gaps between two boxes (the distance between them is at least that).
double gap(const Box& a, const Box& b) {
  double g = -1e9;
  for (int i = 0; i < 3; ++i) g = std::max({g, a.lo[i] - b.hi[i], b.lo[i] - a.hi[i]});
  return g;
}

double farthestCorner(const Box& b, V3 from) {
  double d = 0;
  for (int i = 0; i < 3; ++i) {
    const double e = std::max(std::fabs(b.lo[i] - from[i]), std::fabs(b.hi[i] - from[i]));
    d += e * e;
  }
  return std::sqrt(d);
}

V3 rotateX(V3 v, double deg) {
  const double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
  return {v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c};
}

V3 rotateZ(V3 v, double deg) {
  const double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
  return {v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]};
}

/// A bar of half-size `half` rolled by `roll`, pitched by `pitch` and turned
/// about y by any yaw: the radius about y and the half-height it sweeps.
std::array<double, 2> spinSweep(V3 half, double pitch, double roll) {
  double radius = 0, height = 0;
  for (int k = 0; k < 8; ++k) {
    V3 corner{(k & 1 ? 1 : -1) * half[0], (k & 2 ? 1 : -1) * half[1], (k & 4 ? 1 : -1) * half[2]};
    V3 r = rotateX(rotateZ(corner, roll), pitch);
    radius = std::max(radius, std::hypot(r[0], r[2]));
    height = std::max(height, std::fabs(r[1]));
  }
  return {radius, height};
}

json vec(V3 v) { return {v[0], v[1], v[2]}; }

/// Distance out from the table's side (or front) at which a prop of half-extent `half` stands.
double besideTable(double tableHalf, double half) { return tableHalf + kClear + kSpare + half; }

/// Where a prop of half-extent `half` (on the side of the table it faces) stands, on the table-top plane.
V3 placeAt(Placement p, const StageFrame& f, double halfAcross, double y) {
  switch (p) {
    case Placement::Front: return {0, y, -besideTable(f.tableHalfDepth, halfAcross)};
    case Placement::Left: return {-besideTable(f.tableHalfWidth, halfAcross), y, 0};
    case Placement::Right: return {besideTable(f.tableHalfWidth, halfAcross), y, 0};
    default: return {0, y, 0};
  }
}

struct Spinner {
  double length;
  json fields;
  double pitch = 0, roll = 0;
};

Spinner spinnerFor(const std::string& cls, const Structure& st) {
  Spinner s;
  s.length = std::clamp(0.6 * st.width, 2.0, 5.0);
  if (cls == "rotatemawaru") {
    s.fields = {{"yplus", 1.2}};
  } else if (cls == "rotatemawaru1") {
    s.roll = 10;  // the bar's ends rise and dip a little as it turns
    s.fields = {{"yplus", -0.8}, {"zrotation", s.roll}};
  } else {
    s.fields = {{"y", 45}};
  }
  return s;
}

/// One laid-out prop: where its object starts and every box its path sweeps.
struct Placed {
  const Prop* prop;
  V3 start;
  std::vector<Box> swept;
  Spinner spinner{};
};

Placed layOut(const Prop& p, const StageProps& sp, const StageFrame& f) {
  const PropClass& c = classOf(p);
  const Structure& st = sp.structure;
  Placed out{&p, {0, 0, 0}, {}, {}};
  switch (c.kind) {
    case Kind::Velocity: {
      const double half = kBlock / 2;
      V3 at = placeAt(p.place, f, half, 0.5);
      at[c.axis] = c.start;
      out.start = at;
      out.swept.push_back(
          sweep(around(at, {half, half, half}), c.axis, c.start, c.lo - kOvershoot, c.hi + kOvershoot));
      break;
    }
    case Kind::Square: {
      // It circles the square |x|, |z| <= 5 round the table, so the table must fit in |x|, |z| < 4.
      if (f.tableHalfWidth >= 4 || f.tableHalfDepth >= 4)
        throw std::invalid_argument("'" + p.cls + "' needs a table that fits in |x|, |z| < 4");
      const double half = kBlock / 2, edge = c.hi, far = edge + kOvershoot + half;
      out.start = {c.start, 0.5, 0};
      for (double side : {-edge, edge}) {
        out.swept.push_back({{side - half - kOvershoot, 0.5 - half, -far}, {side + half + kOvershoot, 0.5 + half, far}});
        out.swept.push_back({{-far, 0.5 - half, side - half - kOvershoot}, {far, 0.5 + half, side + half + kOvershoot}});
      }
      break;
    }
    case Kind::Step: {
      const V3 half{kPlatform[0] / 2, kPlatform[1] / 2, kPlatform[2] / 2};
      V3 at = placeAt(p.place, f, half[0], -half[1]);  // its top level with the table's
      at[c.axis] = c.start;
      out.start = at;
      const double r = kRiderSize / 2;
      const Box platform = around(at, half);
      const Box rider = around({at[0], at[1] + half[1] + r, at[2]}, {r, r, r});
      out.swept.push_back(sweep(merge(platform, rider), c.axis, c.start, c.lo - kOvershoot, c.hi + kOvershoot));
      break;
    }
    case Kind::Spinner: {
      out.spinner = spinnerFor(p.cls, st);
      const auto [radius, height] =
          spinSweep({out.spinner.length / 2, kBarThickness / 2, kBarThickness / 2}, out.spinner.pitch, out.spinner.roll);
      if (p.place == Placement::Above)
        out.start = {0, st.height + kClear + kSpare + height, 0};
      else
        out.start = placeAt(p.place, f, radius, std::max(st.height / 2, height + kSpare));
      out.swept.push_back(around(out.start, {radius, height, radius}));
      break;
    }
    case Kind::Supports:
      break;
  }
  return out;
}

void checkClear(const std::vector<Placed>& placed, const StageProps& sp, const StageFrame& f) {
  const Structure& st = sp.structure;
  const Box table{{-f.tableHalfWidth, -f.tableThickness, -f.tableHalfDepth}, {f.tableHalfWidth, 0, f.tableHalfDepth}};
  const Box structure{{-st.width / 2, 0, -st.depth / 2}, {st.width / 2, st.height, st.depth / 2}};
  auto name = [](const Placed& p) { return "'" + p.prop->cls + "'"; };
  for (size_t i = 0; i < placed.size(); ++i) {
    for (const Box& b : placed[i].swept) {
      if (gap(b, table) < kClear) throw std::invalid_argument(name(placed[i]) + " comes within 0.5 of the table");
      if (gap(b, structure) < kClear)
        throw std::invalid_argument(name(placed[i]) + " comes within 0.5 of the structure");
      if (farthestCorner(b, f.orbitCentre) > f.orbitRadius - kOrbitClear)
        throw std::invalid_argument(name(placed[i]) + " reaches the camera's orbit");
      for (size_t j = 0; j < i; ++j)
        for (const Box& o : placed[j].swept)
          if (gap(b, o) < kClear)
            throw std::invalid_argument(name(placed[i]) + " comes within 0.5 of " + name(placed[j]));
    }
  }
}

// ------------------------------------------------------------------ writing

// The props that are not cubes wear one look in every stage: untextured
// greys without glow, which stand apart from the cubes' theme glow and read
// against every theme's sky and table. The theme behaviours never touch them.
constexpr const char* kSlidingBlockColour = "#8E9AA6";
constexpr const char* kPlatformColour = "#5B6770";
constexpr const char* kSpinnerColour = "#D9D9D9";
// The supports' colour is never seen: `cubealpha` clears it to (0, 0, 0, 0).
constexpr const char* kSupportColour = "#FFFFFF";
// The markers belong to their themes: the water of theme 1 and of theme 3,
// and the rising particles over either.
constexpr const char* kWater1Colour = "#4FC3F766";
constexpr const char* kWater2Colour = "#7E57C266";
constexpr const char* kParticleColour = "#FFFFFFB0";

json propMaterial(const char* colour) { return comp::material(colour); }

void writeSlidingBlock(SceneWriter& w, int n, const PropClass& c, V3 at) {
  std::array<bool, 3> frozen{true, true, true};
  if (c.kind == Kind::Square) {
    frozen = {false, true, false};
  } else {
    frozen[static_cast<size_t>(c.axis)] = false;
  }
  const int id = w.add("slidingblock" + std::to_string(n), 0, {{"position", vec(at)}, {"scale", {kBlock, kBlock, kBlock}}});
  json body = comp::rigidBody(kBlockMass);
  body["useGravity"] = false;
  body["freezePosition"] = frozen;
  body["freezeRotation"] = {true, true, true};
  w.component(id, body);
  w.component(id, comp::boxCollider());
  w.component(id, comp::meshRenderer("box", propMaterial(kSlidingBlockColour)));
  w.behaviour(id, c.name);
}

int writePlatform(SceneWriter& w, int n, const PropClass& c, V3 at) {
  // A unit-scale object whose collider has the platform's size, so that its
  // rider, as its child, keeps its own shape; the mesh is a child of its own.
  const std::string name = "platform" + std::to_string(n);
  const int id = w.add(name, 0, {{"tag", "movecube"}, {"position", vec(at)}});
  w.component(id, {{"type", "BoxCollider"}, {"size", vec(kPlatform)}});
  w.behaviour(id, c.name);
  const int mesh = w.add(name + "mesh", id, {{"scale", vec(kPlatform)}});
  w.component(mesh, comp::meshRenderer("box", propMaterial(kPlatformColour)));
  return id;
}

void writeSpinner(SceneWriter& w, int n, const Placed& p) {
  const int id = w.add("spinbar" + std::to_string(n), 0,
                       {{"position", vec(p.start)}, {"scale", {p.spinner.length, kBarThickness, kBarThickness}}});
  w.component(id, comp::boxCollider());
  w.component(id, comp::meshRenderer("box", propMaterial(kSpinnerColour)));
  w.behaviour(id, p.prop->cls, p.spinner.fields);
}

void writeSupports(SceneWriter& w, const std::vector<Block>& supports) {
  for (size_t k = 0; k < supports.size(); ++k) {
    const Block& b = supports[k];
    const int id = w.add("support" + std::to_string(k + 1), 0, {{"position", vec(b.position)}, {"scale", vec(b.scale)}});
    w.component(id, comp::rigidBody(b.scale[0] * b.scale[1] * b.scale[2]));
    w.component(id, comp::boxCollider());
    w.component(id, comp::meshRenderer("box", propMaterial(kSupportColour)));
    w.behaviour(id, "cubealpha");
    addHitSound(w, id);
  }
}

/// Themes 1 and 3: a see-through water sheet below the table, without a
/// collider, and small quads above it.
void writeMarkers(SceneWriter& w, const StageFrame& f) {
  if (f.theme != 1 && f.theme != 3) return;
  const bool first = f.theme == 1;
  const int water = w.add("water", 0, {{"position", {0, -3, 0}}, {"rotation", {90, 0, 0}}, {"scale", {80, 80, 1}}});
  w.component(water, comp::meshRenderer("quad", propMaterial(first ? kWater1Colour : kWater2Colour)));
  w.behaviour(water, first ? "ground_water1" : "ground_water2");
  const int particles = 12;
  for (int k = 0; k < particles; ++k) {
    // Beside and behind the table, where the camera sees them over the water.
    const double angle = (-2.0 / 3 + 4.0 / 3 * k / (particles - 1)) * M_PI;
    const double reach = std::max(f.tableHalfWidth, f.tableHalfDepth) + 1.5 + 0.7 * (k % 3);
    const int id = w.add("particle" + std::to_string(k + 1), 0,
                         {{"position", {reach * std::sin(angle), -2.6 + 0.45 * (k % 4), reach * std::cos(angle)}},
                          {"scale", {0.12, 0.12, 1}}});
    w.component(id, comp::meshRenderer("quad", propMaterial(kParticleColour)));
    w.behaviour(id, first ? "rising_particle1" : "rising_particle2");
  }
}

}  // namespace

StageProps stageProps(const StageRow& row) {
  StageProps sp;
  sp.structure = buildStructure(row.structure);
  for (const std::string& item : items(row.props ? row.props : "")) sp.props.push_back(parseProp(item));
  Structure& st = sp.structure;
  for (const Prop& p : sp.props) {
    const Kind kind = classOf(p).kind;
    if (kind == Kind::Step) ++sp.riders;
    if (kind != Kind::Supports) continue;
    for (int shape : p.shapes) {
      if (shape > st.shapes)
        throw std::invalid_argument("supports: the structure has no shape " + std::to_string(shape));
      // The shape's footprint, raised onto a support as high as the support.
      Box foot{{1e9, 0, 1e9}, {-1e9, kSupportHeight, -1e9}};
      for (Block& b : st.blocks) {
        if (b.shape != shape) continue;
        foot = merge(foot, around(b.position, {b.scale[0] / 2, 0, b.scale[2] / 2}));
        b.position[1] += kSupportHeight;
        st.height = std::max(st.height, b.position[1] + b.scale[1] / 2);
      }
      foot.lo[1] = 0;
      foot.hi[1] = kSupportHeight;
      Block support;
      for (int i = 0; i < 3; ++i) {
        support.position[i] = (foot.lo[i] + foot.hi[i]) / 2;
        support.scale[i] = foot.hi[i] - foot.lo[i];
      }
      sp.supports.push_back(support);
    }
  }
  return sp;
}

std::vector<Rider> writeProps(SceneWriter& w, const StageProps& sp, const StageFrame& f) {
  std::vector<Placed> placed;
  for (const Prop& p : sp.props)
    if (classOf(p).kind != Kind::Supports) placed.push_back(layOut(p, sp, f));
  checkClear(placed, sp, f);

  std::vector<Rider> riders;
  int blocks = 0, platforms = 0, spinners = 0;
  for (const Placed& p : placed) {
    const PropClass& c = classOf(*p.prop);
    switch (c.kind) {
      case Kind::Velocity:
      case Kind::Square:
        writeSlidingBlock(w, ++blocks, c, p.start);
        break;
      case Kind::Step: {
        Rider r;
        r.platform = writePlatform(w, ++platforms, c, p.start);
        r.block.position = {0, kPlatform[1] / 2 + kRiderSize / 2, 0};
        r.block.scale = {kRiderSize, kRiderSize, kRiderSize};
        riders.push_back(r);
        break;
      }
      case Kind::Spinner:
        writeSpinner(w, ++spinners, p);
        break;
      case Kind::Supports:
        break;
    }
  }
  writeSupports(w, sp.supports);
  writeMarkers(w, f);
  return riders;
}

void addHitSound(SceneWriter& w, int cube) {
  w.component(cube, comp::audioSource());
  w.behaviour(cube, "sound_cube",
              {{"audioClip1", "Sounds/se_hit"}, {"audioSource", w.componentRef(cube, "AudioSource")}});
}

std::vector<std::string> propClasses(const StageRow& row) {
  const StageProps sp = stageProps(row);
  std::vector<std::string> out = {"sound_cube"};
  auto add = [&out](const std::string& cls) {
    if (std::find(out.begin(), out.end(), cls) == out.end()) out.push_back(cls);
  };
  const int theme = themeOf(row.stage);
  if (theme == 1) add("ground_water1"), add("rising_particle1");
  if (theme == 3) add("ground_water2"), add("rising_particle2");
  for (const Prop& p : sp.props) {
    const Kind kind = classOf(p).kind;
    if (kind == Kind::Supports) {
      add("cubealpha");
      continue;
    }
    add(p.cls);
    if (kind == Kind::Step) add("movedoncube");
  }
  return out;
}

}  // namespace scenegen
