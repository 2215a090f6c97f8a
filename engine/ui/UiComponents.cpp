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
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

nlohmann::json colorJson(Color c) {
  return nlohmann::json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
}

Vec2 asVec2(const JsonCursor& c) {
  if (c.arraySize() != 2) c.fail("expected [x, y]");
  return {c.at(0).asFloat(), c.at(1).asFloat()};
}
Vec2 optVec2(const JsonCursor& c, const char* key, Vec2 def) { return c.has(key) ? asVec2(c.child(key)) : def; }

}  // namespace

std::unique_ptr<Component> Text::clone() const {
  auto t = std::make_unique<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = raycastTarget;
  return t;
}

void Text::dump(nlohmann::json& entry) const {
  if (!entry.contains("text")) entry["text"] = text;
}

std::unique_ptr<Component> Button::clone() const {
  auto b = std::make_unique<Button>();
  b->interactable = interactable;
  b->onClick = onClick;
  return b;
}

void Button::remapReferences(const CloneMap& map) {
  for (auto& h : onClick) map.remap(h.target);
}

void Button::onAttach() { uiSystem(engine()); }

void Button::dump(nlohmann::json& entry) const {
  nlohmann::json handlers = nlohmann::json::array();
  for (const auto& h : onClick) handlers.push_back(h.className + "." + h.method);
  entry["button"] = {{"interactable", interactable}, {"handlers", handlers}};
}

std::unique_ptr<Component> Canvas::clone() const {
  auto c = std::make_unique<Canvas>();
  c->sortOrder = sortOrder;
  c->referenceSize = referenceSize;
  return c;
}

void Canvas::onAttach() { uiSystem(engine()); }

std::unique_ptr<Component> RectTransform::clone() const {
  auto r = std::make_unique<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->sizeDelta = sizeDelta;
  return r;
}

void RectTransform::dump(nlohmann::json& entry) const {
  Vec2 p = anchoredPosition();
  entry["rect"] = {{"anchored", {floatJson(p.x), floatJson(p.y)}},
                   {"size", {floatJson(sizeDelta.x), floatJson(sizeDelta.y)}}};
}

std::unique_ptr<Component> Image::clone() const {
  auto i = std::make_unique<Image>();
  i->sprite = sprite;
  i->color = color;
  i->border = border;
  i->raycastTarget = raycastTarget;
  return i;
}

void Image::dump(nlohmann::json& entry) const {
  entry["image"] = {{"sprite", sprite.empty() ? nlohmann::json(nullptr) : nlohmann::json(sprite.path)},
                    {"color", colorJson(color)}};
}

UiRect GridLayout::cell(int index, int childCount, const UiRect& parent) const {
  float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  int n = std::max(childCount, 1);
  int cols = 1, rows = 1;
  if (constraint == Constraint::Columns) {
    cols = std::max(count, 1);
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::Rows) {
    rows = std::max(count, 1);
    cols = (n + rows - 1) / rows;
  } else if (!vertical) {
    float room = parent.width() - padLeft - padRight + spacing.x;
    cols = stepX > 0 ? std::max(1, static_cast<int>(std::floor(room / stepX + 1e-4f))) : 1;
    rows = (n + cols - 1) / cols;
  } else {
    float room = parent.height() - padTop - padBottom + spacing.y;
    rows = stepY > 0 ? std::max(1, static_cast<int>(std::floor(room / stepY + 1e-4f))) : 1;
    cols = (n + rows - 1) / rows;
  }
  int col = vertical ? index / rows : index % cols;
  int row = vertical ? index % rows : index / cols;
  float x0 = parent.x0 + padLeft + col * stepX;
  float y1 = parent.y1 - padTop - row * stepY;
  return {x0, y1 - cellSize.y, x0 + cellSize.x, y1};
}

std::unique_ptr<Component> GridLayout::clone() const {
  auto g = std::make_unique<GridLayout>();
  g->cellSize = cellSize;
  g->spacing = spacing;
  g->padLeft = padLeft;
  g->padRight = padRight;
  g->padTop = padTop;
  g->padBottom = padBottom;
  g->vertical = vertical;
  g->constraint = constraint;
  g->count = count;
  return g;
}

const Registrar uiComponents([](Registry& r) {
  r.addComponentType("Text", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "text", "fontSize", "color", "alignment", "raycastTarget"});
    auto t = std::make_unique<Text>();
    t->text = c.optString("text", "");
    t->fontSize = c.optInt("fontSize", t->fontSize);
    t->color = c.optColor("color", t->color);
    t->alignment = c.optString("alignment", t->alignment);
    t->raycastTarget = c.optBool("raycastTarget", t->raycastTarget);
    if (t->alignment != "left" && t->alignment != "center" && t->alignment != "right")
      c.child("alignment").fail("expected \"left\", \"center\" or \"right\"");
    return t;
  });
  r.addComponentType("Button", [&r](const JsonCursor& c, RefResolver& refs) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "interactable", "onClick"});
    auto b = std::make_unique<Button>();
    b->interactable = c.optBool("interactable", true);
    if (c.has("onClick")) {
      JsonCursor list = c.child("onClick");
      b->onClick.resize(list.arraySize());
      for (size_t i = 0; i < b->onClick.size(); ++i) {
        JsonCursor e = list.at(i);
        e.allowOnly({"target", "handler"});
        std::string handler = e.child("handler").asString();
        auto dot = handler.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == handler.size())
          e.child("handler").fail("expected \"Class.method\"");
        ButtonBinding& bind = b->onClick[i];
        bind.className = handler.substr(0, dot);
        bind.method = handler.substr(dot + 1);
        const ClassInfo* info = r.findClass(bind.className);
        if (!info) e.child("handler").fail("unknown behaviour class '" + bind.className + "'");
        if (!info->hasMethod(bind.method))
          e.child("handler").fail("class '" + bind.className + "' has no method '" + bind.method + "'");
        if (e.has("target"))
          refs.read(e.child("target"), bind.target, [](GameObject& o) -> Entity* { return &o; }, "object");
      }
    }
    return b;
  });
  r.addComponentType("Canvas", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "sortOrder", "referenceSize"});
    auto k = std::make_unique<Canvas>();
    k->sortOrder = c.optInt("sortOrder", 0);
    k->referenceSize = optVec2(c, "referenceSize", k->referenceSize);
    if (!(k->referenceSize.x > 0) || !(k->referenceSize.y > 0))
      c.child("referenceSize").fail("expected a positive width and height");
    return k;
  });
  r.addComponentType("RectTransform", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "anchorMin", "anchorMax", "pivot", "size"});
    auto t = std::make_unique<RectTransform>();
    t->anchorMin = optVec2(c, "anchorMin", t->anchorMin);
    t->anchorMax = optVec2(c, "anchorMax", t->anchorMax);
    t->pivot = optVec2(c, "pivot", t->pivot);
    t->sizeDelta = optVec2(c, "size", t->sizeDelta);
    return t;
  });
  r.addComponentType("Image", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "sprite", "color", "border", "raycastTarget"});
    auto i = std::make_unique<Image>();
    if (c.has("sprite") && !c.child("sprite").json().is_null()) {
      std::string path = c.child("sprite").asString();
      if (!validResourcePath(path)) c.child("sprite").fail("not a resource path: '" + path + "'");
      i->sprite = AssetRef{path};
    }
    i->color = c.optColor("color", i->color);
    i->border = c.optFloat("border", 0);
    if (i->border < 0) c.child("border").fail("expected a number >= 0");
    i->raycastTarget = c.optBool("raycastTarget", true);
    return i;
  });
  r.addComponentType("GridLayout", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "cellSize", "spacing", "padding", "startAxis", "constraint", "count"});
    auto g = std::make_unique<GridLayout>();
    g->cellSize = optVec2(c, "cellSize", g->cellSize);
    g->spacing = optVec2(c, "spacing", g->spacing);
    if (c.has("padding")) {
      JsonCursor p = c.child("padding");
      if (p.arraySize() != 4) p.fail("expected [left, right, top, bottom]");
      g->padLeft = p.at(0).asFloat();
      g->padRight = p.at(1).asFloat();
      g->padTop = p.at(2).asFloat();
      g->padBottom = p.at(3).asFloat();
    }
    std::string axis = c.optString("startAxis", "horizontal");
    if (axis != "horizontal" && axis != "vertical") c.child("startAxis").fail("expected \"horizontal\" or \"vertical\"");
    g->vertical = axis == "vertical";
    std::string k = c.optString("constraint", "flexible");
    if (k == "flexible") g->constraint = GridLayout::Constraint::Flexible;
    else if (k == "columns") g->constraint = GridLayout::Constraint::Columns;
    else if (k == "rows") g->constraint = GridLayout::Constraint::Rows;
    else c.child("constraint").fail("expected \"flexible\", \"columns\" or \"rows\"");
    g->count = c.optInt("count", 1);
    if (g->count < 1) c.child("count").fail("expected a count >= 1");
    return g;
  });
  auto scroll = r.add<ScrollRect>("ScrollRect");
  addScrollRectFields(scroll);
});

}  // namespace engine
