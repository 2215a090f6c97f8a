// The UI components and how scene files describe them:
//   {"type": "Text", "text": "10", "fontSize": 40, "color": "#000000", "alignment": "center"}
//   {"type": "Button", "interactable": true,
//    "onClick": [{"target": {"ref": 3}, "handler": "scene_toshot.toshot1"}]}
// A binding without "target" calls a behaviour on the button's own object.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

std::unique_ptr<Component> Text::clone() const {
  auto t = std::make_unique<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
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

void Button::dump(nlohmann::json& entry) const {
  nlohmann::json handlers = nlohmann::json::array();
  for (const auto& h : onClick) handlers.push_back(h.className + "." + h.method);
  entry["button"] = {{"interactable", interactable}, {"handlers", handlers}};
}

void registerUiComponents(Registry& r) {
  r.addComponentType("Text", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "text", "fontSize", "color", "alignment"});
    auto t = std::make_unique<Text>();
    t->text = c.optString("text", "");
    t->fontSize = c.optInt("fontSize", t->fontSize);
    t->color = c.optColor("color", t->color);
    t->alignment = c.optString("alignment", t->alignment);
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
}

}  // namespace engine
