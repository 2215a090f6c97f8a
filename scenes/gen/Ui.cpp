/*
 * Builds UI elements by adding an object to the scene document, giving it a rect and then an image
 * or text, and returning its id so that callers can hang children, behaviours or bindings on it.
 * The richer buttons share one base (background plus bindings) and add a label, outline, shadow or
 * icon as children. Siblings written earlier lie behind later ones, so the order of the add calls
 * decides what covers what.
 */
#include "Ui.h"

namespace scenegen::ui {

// The offset goes into the object itself; the anchor it is measured from comes separately, with
// the rect component.
json at(V2 pos) { return {{"position", {pos[0], pos[1], 0}}}; }

int image(SceneWriter& w, int parent, const std::string& name, json rect, const std::string& color,
          const std::string& sprite, double border) {
  int id = w.add(name, parent);
  w.component(id, std::move(rect));
  w.component(id, comp::image(color, sprite, false, border));
  return id;
}

int canvas(SceneWriter& w, const std::string& name, int sortOrder, bool active, int parent) {
  json extra = json::object();
  // The flag is written only for a hidden canvas; an active one leaves the member out.
  if (!active) extra["active"] = false;
  int id = w.add(name, parent, extra);
  w.component(id, comp::canvas(sortOrder));
  return id;
}

int panel(SceneWriter& w, int parent, const std::string& name, const std::string& color) {
  int id = w.add(name, parent);
  w.component(id, comp::stretch());
  w.component(id, comp::image(color));
  return id;
}

int group(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size) {
  int id = w.add(name, parent, at(pos));
  // With no image the group draws nothing itself; its size is the rectangle that its children's
  // anchors refer to.
  w.component(id, comp::rect(anchor, size));
  return id;
}

int box(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& color) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::image(color, "UI/panel", true, 28));
  return id;
}

int text(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& text,
         int fontSize, const std::string& color) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::text(text, fontSize, color));
  return id;
}

namespace {

// Only the height counts: a 150-high button gets size 44, a 100-high one 36. A long label on a
// narrow button is not shrunk.
int labelSize(V2 size) { return size[1] >= 120 ? 44 : 36; }

int buttonBase(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
               const std::string& color, const std::vector<Binding>& bindings) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::image(color, "UI/button", true, 40));
  // The list may be empty; callers can also bind more methods to the returned id later.
  w.button(id, bindings);
  return id;
}

// The title scene finds this child by the name "Text" and recolours its last component, so keep
// the name and add the text component last.
int buttonLabel(SceneWriter& w, int button, const std::string& label, V2 size) {
  int t = w.add("Text", button);
  w.component(t, comp::stretch());
  w.component(t, comp::text(label, labelSize(size), "#FFFFFF"));
  return t;
}

}  // namespace

int button(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& label,
           const std::string& color, const std::vector<Binding>& bindings) {
  int id = buttonBase(w, parent, name, anchor, pos, size, color, bindings);
  if (!label.empty()) buttonLabel(w, id, label, size);
  return id;
}

int iconButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
               const std::string& sprite, const std::string& color, const std::vector<Binding>& bindings) {
  // The empty label suppresses the "Text" child, leaving the icon as the only one.
  int id = button(w, parent, name, anchor, pos, size, "", color, bindings);
  int icon = w.add("icon", id);
  // The icon fills the middle 64% of each side, so a 96×96 button shows it at about 61×61.
  w.component(icon, comp::stretch({0.18, 0.18}, {0.82, 0.82}));
  w.component(icon, comp::image("#FFFFFF", sprite, false));
  return id;
}

namespace {
// Offsets of the outline's copies, in layout units: the four diagonals.
constexpr V2 kOutline[] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
constexpr const char* kOutlineColor = "#00000073";
}  // namespace

void outline(SceneWriter& w, int parent, const json& rect, V2 pos, const std::string& text, int fontSize) {
  // The copies share the label's rect and differ only in position, so their text is laid out like
  // the label's and sticks out 2 units along each diagonal.
  for (V2 d : kOutline) {
    int id = w.add("outline", parent, at({pos[0] + d[0], pos[1] + d[1]}));
    w.component(id, rect);
    w.component(id, comp::text(text, fontSize, kOutlineColor));
  }
}

int outlinedText(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                 const std::string& label, int fontSize, const std::string& color) {
  // The outline goes first so that the label covers it; only the label's id is returned, and the
  // copies stay separate siblings under the parent.
  outline(w, parent, comp::rect(anchor, size), pos, label, fontSize);
  return text(w, parent, name, anchor, pos, size, label, fontSize, color);
}

int outlinedButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                   const std::string& label, const std::string& color, const std::vector<Binding>& bindings) {
  int id = buttonBase(w, parent, name, anchor, pos, size, color, bindings);
  // Here the copies are children of the button, so they stretch over it and are offset from its
  // centre rather than from `pos`.
  outline(w, id, comp::stretch(), {0, 0}, label, labelSize(size));
  buttonLabel(w, id, label, size);
  return id;
}

int shadedIconButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                     const std::string& sprite, const std::string& color, const std::vector<Binding>& bindings) {
  int id = buttonBase(w, parent, name, anchor, pos, size, color, bindings);
  // The shadow has the icon's sprite and extent, moved 3 units right and down, and is written
  // first so the icon lies over it.
  int shadow = w.add("shadow", id, at({3, -3}));
  w.component(shadow, comp::stretch({0.18, 0.18}, {0.82, 0.82}));
  w.component(shadow, comp::image("#00000059", sprite, false));
  int icon = w.add("icon", id);
  w.component(icon, comp::stretch({0.18, 0.18}, {0.82, 0.82}));
  w.component(icon, comp::image("#FFFFFF", sprite, false));
  return id;
}

Frames frames(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
              const std::string& color) {
  // Filled shapes behind the button: only their rims show round it.
  constexpr double kOuterRim = 10, kInnerRim = 10;
  Frames f;
  // Both rims count on both sides: 2 × (10 + 10) = 40. A 420×150 button gets an outer frame of
  // 460×190 and an inner one of 440×170, leaving 10 units of each visible. The outer frame must be
  // added first, or it would cover the inner one.
  const double grow = 2 * (kOuterRim + kInnerRim);
  f.outer = w.add(name + "waku2", parent, at(pos));
  w.component(f.outer, comp::rect(anchor, {size[0] + grow, size[1] + grow}));
  w.component(f.outer, comp::image("#FFFFFF60", "UI/button", false, 40));
  f.inner = w.add(name + "waku1", parent, at(pos));
  w.component(f.inner, comp::rect(anchor, {size[0] + 2 * kInnerRim, size[1] + 2 * kInnerRim}));
  w.component(f.inner, comp::image(color, "UI/button", false, 40));
  return f;
}

int backdrop(SceneWriter& w, int parent, const std::string& name, const std::string& color, const std::string& sprite) {
  return image(w, parent, name, comp::stretch(), color, sprite);
}

}  // namespace scenegen::ui
