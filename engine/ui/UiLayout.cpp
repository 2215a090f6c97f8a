/*
 * Turns the UI trees of an engine into a flat list of screen rectangles, parents before children
 * and lower canvases first, so walking it forwards gives drawing order and walking it backwards
 * finds what is on top. UiLayout::update compares the inputs kept from the last build with the
 * present ones and rebuilds the whole list on a difference; find and raycast then read that list.
 * layoutOf works out a single element from its chain of ancestors and keeps nothing. Both routes
 * share canvasFrame and place, and each repeats the clip and grid-index steps, so a change to
 * those belongs in both.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

/// Maps a point of an element's layout space to the screen.
struct Frame {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 map(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  UiRect map(const UiRect& r) const {
    Vec2 a = map(Vec2{r.x0, r.y0}), b = map(Vec2{r.x1, r.y1});
    // A negative scale swaps the mapped corners; min and max put them back in order, so x0 <= x1
    // and y0 <= y1 hold for later tests.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

// The clip of an element under no scroll view. Finite limits make it an ordinary rectangle to
// intersect with.
const UiRect kEverywhere{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// The dynamic_cast also matches classes the game derives from ScrollRect.
bool hasScrollRect(const GameObject& o) {
  for (auto& c : o.components())
    if (dynamic_cast<const ScrollRect*>(c.get())) return true;
  return false;
}

bool shown(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

/// The canvas that roots `o`'s UI tree: the topmost Canvas among it and its ancestors.
const GameObject* rootCanvasOf(const GameObject& o) {
  // The walk doesn't stop at the first canvas: each one found higher up replaces the last, so a
  // nested canvas yields its outermost one. Null when there is none.
  const GameObject* root = nullptr;
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<Canvas>()) root = p;
  return root;
}

/// Places `child` inside its parent (frame `pf`, rectangle `pr` in that frame's units).
/// `gridIndex` >= 0 when the parent's grid places it.
void place(const Frame& pf, const UiRect& pr, const GameObject& child, const GridLayout* grid, int gridIndex,
           int gridCount, Frame& cf, UiRect& cr) {
  const RectTransform* rt = child.getComponent<RectTransform>();
  Vec3 ls = child.transform().localScale();
  Vec2 pivotPos;
  // A grid cell replaces anchors and local position, but the pivot still counts, because the scale
  // below turns about it.
  if (grid && gridIndex >= 0) {
    cr = grid->cell(gridIndex, gridCount, pr);
    Vec2 pv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    pivotPos = {cr.x0 + pv.x * cr.width(), cr.y0 + pv.y * cr.height()};
  } else if (rt) {
    // With a parent from 0 to 720, anchors 0 and 1, size -40, pivot 0.5 and position 0, the width
    // is 720 - 40 = 680, the pivot lands at 360 and the element spans 20 to 700.
    float ax0 = pr.x0 + rt->anchorMin.x * pr.width(), ax1 = pr.x0 + rt->anchorMax.x * pr.width();
    float ay0 = pr.y0 + rt->anchorMin.y * pr.height(), ay1 = pr.y0 + rt->anchorMax.y * pr.height();
    float w = ax1 - ax0 + rt->sizeDelta.x, h = ay1 - ay0 + rt->sizeDelta.y;
    Vec2 ref{ax0 + rt->pivot.x * (ax1 - ax0), ay0 + rt->pivot.y * (ay1 - ay0)};
    pivotPos = ref + rt->anchoredPosition();
    cr = {pivotPos.x - rt->pivot.x * w, pivotPos.y - rt->pivot.y * h, pivotPos.x + (1 - rt->pivot.x) * w,
          pivotPos.y + (1 - rt->pivot.y) * h};
  } else {
    Vec3 lp = child.transform().localPosition();
    cr = {pr.x0 + lp.x, pr.y0 + lp.y, pr.x1 + lp.x, pr.y1 + lp.y};
    pivotPos = cr.center();
  }
  cf.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
  // A child's frame keeps its parent's coordinates, scaled about the pivot, which is why cr stays
  // unscaled. With the pivot at 100 and a scale of 2 under an identity parent, the offset is 100 -
  // 200 = -100: 100 still maps to 100, and 110 maps to 120.
  cf.offset = pf.map(Vec2{pivotPos.x - ls.x * pivotPos.x, pivotPos.y - ls.y * pivotPos.y});
}

struct Builder {
  int width, height;
  std::vector<UiNode>* out;

  /// One element to lay out: its frame and rectangle in its parent, the clip
  /// it is drawn under and its parent's scale.
  struct Item {
    const GameObject* object;
    Frame f;
    UiRect r;
    UiRect clip;
    Vec2 parentScale;
  };

  /// Lays out `o` and its shown descendants, parents before children, depth
  /// first (without recursion: UI trees may be deep).
  void visit(const GameObject& o, const Canvas* canvas, const Frame& f, const UiRect& r, const UiRect& clip,
             Vec2 parentScale) {
    std::vector<Item> todo{{&o, f, r, clip, parentScale}};
    std::vector<Item> kids;
    while (!todo.empty()) {
      Item it = todo.back();
      todo.pop_back();
      UiNode n;
      n.object = const_cast<GameObject*>(it.object);
      n.canvas = canvas;
      n.rect = it.f.map(it.r);
      n.clip = it.clip;
      n.scale = it.f.scale;
      // The local position is added in the parent's units, so this scale, not the element's own,
      // turns a move of it into pixels.
      n.parentScale = it.parentScale;
      out->push_back(n);
      // A scroll view clips its descendants, not itself. Nested views intersect, so the clip can
      // only get narrower on the way down.
      UiRect childClip = hasScrollRect(*it.object) ? it.clip.intersect(n.rect) : it.clip;
      const GridLayout* grid = it.object->getComponent<GridLayout>();
      int shownCount = 0;
      if (grid)
        for (const GameObject* c : it.object->children())
          if (shown(*c)) ++shownCount;
      int index = 0;
      kids.clear();
      for (const GameObject* c : it.object->children()) {
        // A hidden child is left out with everything below it and takes no grid cell, so the index
        // matches the count made above.
        if (!shown(*c)) continue;
        Item k{c, {}, {}, childClip, it.f.scale};
        place(it.f, it.r, *c, grid, grid ? index : -1, shownCount, k.f, k.r);
        ++index;
        kids.push_back(k);
      }
      // Pushed in reverse so that the first child is popped next; its whole subtree is then listed
      // before its next sibling.
      todo.insert(todo.end(), kids.rbegin(), kids.rend());
    }
  }
};

void canvasFrame(const Canvas& canvas, int width, int height, Frame& f, UiRect& r) {
  float s = canvas.scaleFor(width, height);
  f.offset = {0, 0};
  f.scale = {s, s};
  // A 1440 × 1280 screen with the default reference gives min(2, 1) = 1 and a root rectangle of
  // 1440 × 1280: the spare width goes to the layout.
  r = {0, 0, s > 0 ? width / s : 0, s > 0 ? height / s : 0};
}

}  // namespace

float Canvas::scaleFor(int w, int h) const {
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || w <= 0 || h <= 0) return 1;
  return std::min(w / referenceSize.x, h / referenceSize.y);
}

bool isRaycastTarget(const GameObject& o) {
  if (auto* i = o.getComponent<Image>(); i && i->raycastTarget) return true;
  if (auto* t = o.getComponent<Text>(); t && t->raycastTarget) return true;
  // A button or scroll view takes the pointer even when its image or text is not a raycast target.
  return o.getComponent<Button>() || hasScrollRect(o);
}

void UiLayout::build(Engine& engine, int width, int height) {
  nodes_.clear();
  index_.clear();
  std::vector<std::pair<const Canvas*, const GameObject*>> roots;
  for (GameObject* o : engine.hierarchy()) {
    if (!shown(*o)) continue;
    const Canvas* c = o->getComponent<Canvas>();
    // Nested canvases are skipped here, since the visit from their root already lists them; adding
    // them would list their elements twice.
    if (c && rootCanvasOf(*o) == o) roots.push_back({c, o});
  }
  // Stable, so canvases with equal sortOrder stay in hierarchy order.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first->sortOrder < b.first->sortOrder; });
  Builder b{width, height, &nodes_};
  for (auto& [canvas, object] : roots) {
    Frame f;
    UiRect r;
    canvasFrame(*canvas, width, height, f, r);
    b.visit(*object, canvas, f, r, kEverywhere, f.scale);
  }
  inputs_.clear();
  inputs_.reserve(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) {
    index_[nodes_[i].object] = i;
    // inputs_ runs parallel to nodes_: entry i of both belongs to the same object, as upToDate
    // relies on.
    inputs_.push_back(inputsOf(*nodes_[i].object));
  }
  built_ = true;
  engine_ = &engine;
  version_ = engine.hierarchyVersion();
  width_ = width;
  height_ = height;
  ++builds_;
}

UiLayout::Inputs UiLayout::inputsOf(const GameObject& o) {
  Inputs in;
  if ((in.rect = o.getComponent<RectTransform>())) in.rectSettings = in.rect->settings();
  if ((in.canvas = o.getComponent<Canvas>())) in.canvasSettings = in.canvas->settings();
  if ((in.grid = o.getComponent<GridLayout>())) in.gridSettings = in.grid->settings();
  in.localPosition = o.transform().localPosition();
  in.localScale = o.transform().localScale();
  return in;
}

namespace {
/// Whether `a` holds the same bits as `b`: inputs the same bit for bit give
/// the same layout. (As numbers, a NaN never equals itself, and an input
/// that held one would have the layout worked out again at every frame.)
template <class T>
bool sameBits(const T& a, const T& b) {
  // 0 and -0 differ here although they are equal as numbers; that costs one more rebuild and no
  // wrong layout.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// Only floats and ints, packed: no padding bits to compare.
static_assert(sizeof(Vec3) == 3 * sizeof(float));
static_assert(sizeof(RectTransformSettings) == 8 * sizeof(float));
static_assert(sizeof(CanvasSettings) == sizeof(int) + 2 * sizeof(float));
}  // namespace

// Every field of the settings counts. Compared where they stand, not copied:
// this runs every frame, for every node.
bool UiLayout::unchanged(const Inputs& was, const GameObject& object) {
  const Transform& t = object.transform();
  const Vec3 position = t.localPosition(), scale = t.localScale();
  // The grid goes through == because its bool is followed by padding, whose bytes could differ
  // between equal settings. The component pointers tested are those found at the build.
  return sameBits(position, was.localPosition) && sameBits(scale, was.localScale) &&
         (!was.rect || sameBits(was.rect->settings(), was.rectSettings)) &&
         (!was.canvas || sameBits(was.canvas->settings(), was.canvasSettings)) &&
         (!was.grid || was.grid->settings() == was.gridSettings);
}

bool UiLayout::upToDate(const Engine& engine, int width, int height) const {
  // The version test must come before the loop, which follows object and component pointers kept
  // from the build; they are only used while the hierarchy is the one they came from.
  if (!built_ || engine_ != &engine || version_ != engine.hierarchyVersion() || width != width_ || height != height_)
    return false;
  // The components are the ones found at the build: the hierarchy version
  // grows with every component added and every object removed.
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (!unchanged(inputs_[i], *nodes_[i].object)) return false;
  return true;
}

// Returns true when the list was rebuilt, which also ends the use of pointers obtained from find
// or raycast.
bool UiLayout::update(Engine& engine, int width, int height) {
  if (upToDate(engine, width, height)) return false;
  build(engine, width, height);
  return true;
}

const UiNode* UiLayout::find(const GameObject* object) const {
  auto it = index_.find(object);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

const UiNode* UiLayout::raycast(Vec2 p) const {
  // Last drawn is tested first. The clip test keeps content scrolled out of its view from being
  // hit.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const UiNode& n = nodes_[i];
    if (n.rect.contains(p) && n.clip.contains(p) && isRaycastTarget(*n.object)) return &n;
  }
  return nullptr;
}

// Reads the objects as they stand now, whatever the last build held. On false, `out` is left
// untouched.
bool layoutOf(const GameObject& object, int width, int height, UiNode& out) {
  if (!shown(object)) return false;
  const GameObject* root = rootCanvasOf(object);
  if (!root) return false;
  std::vector<const GameObject*> chain;
  // The root is left out because canvasFrame places it; for the root itself the chain is empty and
  // the result is the full canvas rectangle.
  for (const GameObject* p = &object; p != root; p = p->parent()) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  const Canvas* canvas = root->getComponent<Canvas>();
  Frame f;
  UiRect r;
  canvasFrame(*canvas, width, height, f, r);
  UiRect clip = kEverywhere;
  Vec2 parentScale = f.scale;
  const GameObject* parent = root;
  for (const GameObject* c : chain) {
    // Here f and r still belong to the parent, so this must run before they move on to the child.
    if (hasScrollRect(*parent)) clip = clip.intersect(f.map(r));
    const GridLayout* grid = parent->getComponent<GridLayout>();
    int index = -1, count = 0;
    if (grid) {
      for (const GameObject* s : parent->children()) {
        if (!shown(*s)) continue;
        if (s == c) index = count;
        ++count;
      }
    }
    Frame cf;
    UiRect cr;
    place(f, r, *c, grid, index, count, cf, cr);
    parentScale = f.scale;
    f = cf;
    r = cr;
    parent = c;
  }
  out.object = const_cast<GameObject*>(&object);
  out.canvas = canvas;
  out.rect = f.map(r);
  out.clip = clip;
  out.scale = f.scale;
  out.parentScale = parentScale;
  return true;
}

}  // namespace engine
