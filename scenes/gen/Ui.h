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

/// An object's extra members placing it at `pos` (its local position).
json at(V2 pos);
/// A picture that catches no taps: an object `name` with rect `rect` and an image.
int image(SceneWriter& w, int parent, const std::string& name, json rect, const std::string& color,
          const std::string& sprite, double border = 0);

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

// Pieces for surfaces whose colour a theme sets, so they stay legible in every theme.

/// Dark copies of a label just around its place (`rect` and `pos` as the
/// label's), written before it: a light label then reads on a light colour too.
void outline(SceneWriter& w, int parent, const json& rect, V2 pos, const std::string& text, int fontSize);
/// A text element with an outline.
int outlinedText(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                 const std::string& text, int fontSize, const std::string& color = "#FFFFFF");
/// A button whose white label is outlined (for a button a theme recolours).
int outlinedButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                   const std::string& label, const std::string& color, const std::vector<Binding>& bindings);
/// An icon button whose white icon has a dark shadow under it.
int shadedIconButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
                     const std::string& sprite, const std::string& color, const std::vector<Binding>& bindings);

/// The two frame images round a button, written before it (so behind it):
/// "<name>waku2", a translucent white rim, and inside it "<name>waku1", a
/// coloured rim. Neither takes pointer presses.
struct Frames {
  int outer = 0;  ///< the second, white image
  int inner = 0;  ///< the first, coloured image
};
Frames frames(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
              const std::string& color);

/// A full-size image under `parent` that takes no pointer presses.
int backdrop(SceneWriter& w, int parent, const std::string& name, const std::string& color,
             const std::string& sprite = "");

}  // namespace scenegen::ui
