// UI building blocks on the 720 × 1280 portrait canvas: canvases, panels,
// texts and buttons, each an object with its layout and look.
#pragma once
#include <string>
#include <vector>

#include "Components.h"
#include "SceneWriter.h"

namespace scenegen::ui {

// Anchor points in the parent's rectangle.
inline constexpr V2 kCentre{0.5, 0.5};
inline constexpr V2 kTop{0.5, 1};
inline constexpr V2 kTopLeft{0, 1};
inline constexpr V2 kTopRight{1, 1};
inline constexpr V2 kBottom{0.5, 0};

/// A root canvas object (or one under `parent`), active or not.
int canvas(SceneWriter& w, const std::string& name, int sortOrder, bool active = true, int parent = 0);
/// A full-size panel of one colour under `parent`.
int panel(SceneWriter& w, int parent, const std::string& name, const std::string& color);
/// A fixed-size empty group under `parent`, placed at `pos` from `anchor`.
int group(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size);
/// A fixed-size box with rounded corners (the "UI/panel" sprite) in `color`.
int box(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& color);
/// A text element.
int text(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& text,
         int fontSize, const std::string& color = "#FFFFFF");
/// A button: a rounded background (the "UI/button" sprite) in `color` and a
/// label child named "Text" (no label: no child).
int button(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& label,
           const std::string& color, const std::vector<Binding>& bindings);
/// A button showing the white icon `sprite` over its background.
int iconButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
               const std::string& sprite, const std::string& color, const std::vector<Binding>& bindings);

}  // namespace scenegen::ui
