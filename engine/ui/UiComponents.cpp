// The UI components and how scene files describe them:
//   {"type": "Text", "text": "10", "fontSize": 40, "color": "#000000", "alignment": "center",
//    "raycastTarget": false}
//   {"type": "Button", "interactable": true,
//    "onClick": [{"target": {"ref": 3}, "handler": "scene_toshot.toshot1"}]}
//   {"type": "Canvas", "sortOrder": 0, "referenceSize": [720, 1280]}                  (Canvas.h)
//   {"type": "RectTransform", "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//    "size": [w, h]}                                                                   (RectTransform.h)
//   {"type": "Image", "sprite": "UI/button", "color": "#FFFFFF", "border": 0,
//    "raycastTarget": true}                                                            (Image.h)
//   {"type": "GridLayout", "cellSize": [w, h], "spacing": [x, y], "padding": [l, r, t, b],
//    "startAxis": "horizontal", "constraint": "flexible", "count": 1}                 (GridLayout.h)
// and the behaviour class "ScrollRect" (ScrollRect.h).
// A binding without "target" calls a behaviour on the button's own object.
// The UI object's position in the layout is its RectTransform (or, without
// one, its parent's rectangle moved by its local position).
#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The UI's 2D values in scene files and dumps: [x, y].
static void readValue(const JsonCursor& c, Vec2& v) {
  // The length is tested first so that both reads below have an element, and a third number is an
  // error too instead of being dropped.
  if (c.arraySize() != 2) c.fail("expected [x, y]");
  v = {c.at(0).asFloat(), c.at(1).asFloat()};
}

static nlohmann::json valueJson(Vec2 v) { return nlohmann::json::array({floatJson(v.x), floatJson(v.y)}); }

namespace {

// One table both reads the component from a scene and writes it to a dump; only a field followed
// by dumped() appears in the dump, so here that is text, and color under the key text_color. The
// table is a static inside the function, built on the first call, which lets the Registrar at the
// end of the file use it during static initialisation.
const SettingsFields<TextSettings>& textFields() {
  static const SettingsFields<TextSettings> f =
      SettingsFields<TextSettings>()
          .field("text", &TextSettings::text)
          .dumped()
          .field("fontSize", &TextSettings::fontSize)
          .field("color", &TextSettings::color)
          .dumped("text_color")
          .field("alignment", &TextSettings::alignment)
          .field("raycastTarget", &TextSettings::raycastTarget)
          .check([](const JsonCursor& c, const TextSettings& s) {
            // The comparison is exact, so "Center" is refused. A scene without the field keeps the
            // default "center" and passes, which means the error below is reached only when the
            // field was written and can point at it.
            if (s.alignment != "left" && s.alignment != "center" && s.alignment != "right")
              c.child("alignment").fail("expected \"left\", \"center\" or \"right\"");
          });
  return f;
}

// Checks class and method against the registry while the scene is read, so a misspelt handler is
// reported at its place in the file and not at the first click. The behaviour class must therefore
// be registered before the scene is read.
void readBindings(const JsonCursor& list, ButtonSettings& s, RefResolver& refs) {
  const Registry& r = Registry::global();
  // Sized once before the loop, so no later growth moves the bind.target that is handed to
  // refs.read() below.
  s.onClick.resize(list.arraySize());
  for (size_t i = 0; i < s.onClick.size(); ++i) {
    JsonCursor e = list.at(i);
    e.allowOnly({"target", "handler"});
    std::string handler = e.child("handler").asString();
    auto dot = handler.find('.');
    // The first dot splits the name: "scene_toshot.toshot1" has it at index 12, giving class
    // "scene_toshot" and method "toshot1". No dot, ".run" (dot at 0) and "Run." (dot at 3, size 4)
    // are refused, so neither half can be empty.
    if (dot == std::string::npos || dot == 0 || dot + 1 == handler.size())
      e.child("handler").fail("expected \"Class.method\"");
    ButtonBinding& bind = s.onClick[i];
    bind.className = handler.substr(0, dot);
    bind.method = handler.substr(dot + 1);
    const ClassInfo* info = r.findClass(bind.className);
    if (!info) e.child("handler").fail("unknown behaviour class '" + bind.className + "'");
    if (!info->hasMethod(bind.method))
      e.child("handler").fail("class '" + bind.className + "' has no method '" + bind.method + "'");
    // Without a target the handle stays null, which UiSystem::click() takes to mean the button's
    // own object.
    if (e.has("target"))
      refs.read(e.child("target"), bind.target, [](GameObject& o) -> Entity* { return &o; }, "object");
  }
}

// The dump shows the bindings under another key and in another form than the scene file:
// "handlers" holds plain "Class.method" strings and leaves the targets out.
const SettingsFields<ButtonSettings>& buttonFields() {
  static const SettingsFields<ButtonSettings> f =
      SettingsFields<ButtonSettings>()
          .field("interactable", &ButtonSettings::interactable)
          .dumped()
          .field("onClick", readBindings)
          .dumped("handlers", [](const ButtonSettings& s) {
            // Created as an array so that a button without bindings dumps [] and not null.
            nlohmann::json handlers = nlohmann::json::array();
            for (const auto& h : s.onClick) handlers.push_back(h.className + "." + h.method);
            return handlers;
          });
  return f;
}

const SettingsFields<CanvasSettings>& canvasFields() {
  static const SettingsFields<CanvasSettings> f =
      SettingsFields<CanvasSettings>()
          .field("sortOrder", &CanvasSettings::sortOrder)
          .field("referenceSize", &CanvasSettings::referenceSize, [](const JsonCursor& value, Vec2 size) {
            // Written as !(x > 0) because a NaN fails this test too, while x <= 0 would let it
            // through. Both numbers are divisors in Canvas::scaleFor().
            if (!(size.x > 0) || !(size.y > 0)) value.fail("expected a positive width and height");
          });
  return f;
}

// The scene's "size" is sizeDelta, which place() adds to the span between the anchors. It is the
// whole size only where the anchors coincide: with anchors 0 and 1 in a parent 720 wide, a size of
// -40 gives a width of 680. Of these fields only size is dumped.
const SettingsFields<RectTransformSettings>& rectFields() {
  static const SettingsFields<RectTransformSettings> f = SettingsFields<RectTransformSettings>()
                                                             .field("anchorMin", &RectTransformSettings::anchorMin)
                                                             .field("anchorMax", &RectTransformSettings::anchorMax)
                                                             .field("pivot", &RectTransformSettings::pivot)
                                                             .field("size", &RectTransformSettings::sizeDelta)
                                                             .dumped();
  return f;
}

const SettingsFields<ImageSettings>& imageFields() {
  static const SettingsFields<ImageSettings> f =
      SettingsFields<ImageSettings>()
          .field("sprite",
                 [](const JsonCursor& value, ImageSettings& s, RefResolver&) {
                   // A null sprite means no sprite and leaves the default; the dump below writes
                   // null for an empty one, so both directions agree.
                   if (value.json().is_null()) return;
                   std::string path = value.asString();
                   // The path is checked before it becomes an AssetRef, so a malformed one is
                   // reported at the field that holds it.
                   if (!validResourcePath(path)) value.fail("not a resource path: '" + path + "'");
                   s.sprite = AssetRef{path};
                 })
          .dumped("sprite",
                  [](const ImageSettings& s) {
                    return s.sprite.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.sprite.path);
                  })
          .field("color", &ImageSettings::color)
          .dumped()
          .field("border", &ImageSettings::border,
                 [](const JsonCursor& value, float border) {
                   if (border < 0) value.fail("expected a number >= 0");
                 })
          .field("raycastTarget", &ImageSettings::raycastTarget);
  return f;
}

const SettingsFields<GridLayoutSettings>& gridFields() {
  using Constraint = GridLayoutSettings::Constraint;
  static const SettingsFields<GridLayoutSettings> f =
      SettingsFields<GridLayoutSettings>()
          .field("cellSize", &GridLayoutSettings::cellSize)
          .field("spacing", &GridLayoutSettings::spacing)
          .field("padding",
                 [](const JsonCursor& p, GridLayoutSettings& s, RefResolver&) {
                   // The order is left, right, top, bottom: [10, 20, 30, 40] sets padTop to 30 and
                   // padBottom to 40.
                   if (p.arraySize() != 4) p.fail("expected [left, right, top, bottom]");
                   s.padLeft = p.at(0).asFloat();
                   s.padRight = p.at(1).asFloat();
                   s.padTop = p.at(2).asFloat();
                   s.padBottom = p.at(3).asFloat();
                 })
          .field("startAxis",
                 [](const JsonCursor& value, GridLayoutSettings& s, RefResolver&) {
                   std::string axis = value.asString();
                   // The word is checked before it is reduced to a bool, since the comparison
                   // below alone would turn any misspelling into horizontal.
                   if (axis != "horizontal" && axis != "vertical")
                     value.fail("expected \"horizontal\" or \"vertical\"");
                   s.vertical = axis == "vertical";
                 })
          .field("constraint",
                 [](const JsonCursor& value, GridLayoutSettings& s, RefResolver&) {
                   std::string k = value.asString();
                   if (k == "flexible") s.constraint = Constraint::Flexible;
                   else if (k == "columns") s.constraint = Constraint::Columns;
                   else if (k == "rows") s.constraint = Constraint::Rows;
                   else value.fail("expected \"flexible\", \"columns\" or \"rows\"");
                 })
          .field("count", &GridLayoutSettings::count, [](const JsonCursor& value, int count) {
            // The test looks at count alone, so a value below 1 is refused even where the
            // constraint is "flexible".
            if (count < 1) value.fail("expected a count >= 1");
          });
  return f;
}

}  // namespace

// A copy is built from the settings alone, so a new member of Text reaches clones only if it is
// part of TextSettings. The other clone() methods here follow the same pattern.
std::unique_ptr<Component> Text::clone() const { return std::make_unique<Text>(settings()); }

// Text writes its keys directly into the object's entry, while Button, Image and RectTransform
// each nest theirs under a key of their own.
void Text::dump(nlohmann::json& entry) const {
  // The first text of an object is the one its entry shows.
  const nlohmann::json shown = textFields().dump(*this);
  // The dump is held in a named variable because items() refers to the json it is called on;
  // called on the temporary result, it would leave the loop reading a destroyed object.
  for (auto& [key, value] : shown.items())
    if (!entry.contains(key)) entry[key] = value;
}

std::unique_ptr<Component> Button::clone() const { return std::make_unique<Button>(settings()); }

// clone() copies the handles in onClick as they are, so a copied button starts with the original's
// targets until each passes through the map here. A binding with no target needs no mapping, as a
// click resolves it to the clicked object.
void Button::remapReferences(const CloneMap& map) {
  for (auto& h : onClick) map.remap(h.target);
}

// Called for its side effect: the first button or canvas attached adds the UiSystem to the engine,
// and later ones find it there.
void Button::onAttach() { uiSystem(engine()); }

void Button::dump(nlohmann::json& entry) const { entry["button"] = buttonFields().dump(*this); }

std::unique_ptr<Component> Canvas::clone() const { return std::make_unique<Canvas>(settings()); }

void Canvas::onAttach() { uiSystem(engine()); }

std::unique_ptr<Component> RectTransform::clone() const { return std::make_unique<RectTransform>(settings()); }

void RectTransform::dump(nlohmann::json& entry) const {
  nlohmann::json rect = rectFields().dump(*this);
  // The anchored position comes from a method and is no member of the settings, so the field table
  // cannot supply it and it is added by hand.
  rect["anchored"] = valueJson(anchoredPosition());
  entry["rect"] = rect;
}

std::unique_ptr<Component> Image::clone() const { return std::make_unique<Image>(settings()); }

void Image::dump(nlohmann::json& entry) const { entry["image"] = imageFields().dump(*this); }

std::unique_ptr<Component> GridLayout::clone() const { return std::make_unique<GridLayout>(settings()); }

namespace {
// Runs during static initialisation. The strings are the "type" names in scene files, so renaming
// one breaks the scenes that use it.
const Registrar uiComponents([](Registry& r) {
  r.addComponentType("Text", textFields().readerOf<Text>());
  r.addComponentType("Button", buttonFields().readerOf<Button>());
  r.addComponentType("Canvas", canvasFields().readerOf<Canvas>());
  r.addComponentType("RectTransform", rectFields().readerOf<RectTransform>());
  r.addComponentType("Image", imageFields().readerOf<Image>());
  r.addComponentType("GridLayout", gridFields().readerOf<GridLayout>());
  // ScrollRect is added as a behaviour class, not as a component type, because the game may derive
  // from it; derived classes register these same fields through addScrollRectFields().
  auto scroll = r.add<ScrollRect>("ScrollRect");
  addScrollRectFields(scroll);
});
}  // namespace

}  // namespace engine
