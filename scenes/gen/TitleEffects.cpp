/*
 * Writes the title screen's decorative and explanatory pieces into the scene document. Each
 * function adds objects and their components first and attaches behaviours afterwards, because a
 * behaviour's fields refer to ids or components that must already exist. The ids that come back
 * let the scene attach more to the same object, as it does when it makes the glow grow with Play.
 */
#include "TitleEffects.h"

#include <string>

#include "Ui.h"

namespace scenegen::title {

namespace {

constexpr const char* kInk = "#0B3D91";
constexpr const char* kBlue = "#0076FF";

/// One card of the how-to-play set: a rounded white panel with a heading, a
/// text and an arrow on the side that leads to the other card.
int card(SceneWriter& w, int parent, const std::string& name, bool active, const std::string& heading,
         const std::string& text, bool arrowRight, const Binding& arrow) {
  int panel = w.add(name, parent, active ? json::object() : json{{"active", false}});
  w.component(panel, comp::stretch());
  w.component(panel, comp::image("#FFFFFFE6", "UI/panel", true, 28));
  // The sign mirrors the layout. With the arrow on the right, the 440-wide texts centre at x = -40
  // and reach 180, while the 96-wide arrow centred at 240 starts at 192, so they don't overlap.
  const double side = arrowRight ? 1 : -1;
  ui::text(w, panel, "heading", ui::kCentre, {-side * 40, 48}, {440, 36}, heading, 24, kInk);
  ui::text(w, panel, "text", ui::kCentre, {-side * 40, -14}, {440, 100}, text, 30, kInk);
  ui::iconButton(w, panel, arrowRight ? "right" : "left", ui::kCentre, {side * 240, 0}, {96, 96},
                 arrowRight ? "UI/arrow_right" : "UI/arrow_left", kBlue, {arrow});
  return panel;
}

}  // namespace

int playGlow(SceneWriter& w, int canvas, V2 pos, V2 size) {
  int glow = w.add("glow", canvas, {{"position", {pos[0], pos[1], 0}}});
  // The ring shows 25 units at each side and 22 above and below: a 420×150 button gets a 470×194
  // ring.
  w.component(glow, comp::rect(ui::kCentre, {size[0] + 50, size[1] + 44}));
  w.component(glow, comp::image("#76E3FF", "UI/frame", false, 40));
  w.behaviour(glow, "play", {{"image", w.componentRef(glow, "Image")}});
  return glow;
}

void logo(SceneWriter& w, int canvas) {
  // Its top-level place is its place on the canvas: the copy keeps its local values.
  int logo = w.add("logo", 0, {{"template", true}, {"position", {0, 500, 0}}});
  w.component(logo, comp::rect(ui::kCentre, {160, 160}));
  int emblem = w.add("emblem", logo);
  w.component(emblem, comp::stretch());
  w.component(emblem, comp::image("#FFFFFF96", "UI/cube", false));
  w.behaviour(emblem, "hyousitouka");
  w.behaviour(canvas, "canvasfirst", {{"canvas", SceneWriter::ref(canvas)}, {"panel1", SceneWriter::ref(logo)}});
}

int howToPlay(SceneWriter& w, int canvas, V2 pos) {
  int set = ui::group(w, canvas, "howto", ui::kCentre, pos, {600, 150});
  // The arrows name methods of `yazirushi` on the group, which is attached last because it needs
  // both cards' ids.
  int first = card(w, set, "panel1", true, "HOW TO PLAY  1/2", "Tap to throw a ball", true,
                   {set, "yazirushi.onClickright1"});
  int second = card(w, set, "panel2", false, "HOW TO PLAY  2/2", "Drag to turn the view. Drop every block off the table",
                    false, {set, "yazirushi.onClickleft2"});
  w.behaviour(set, "yazirushi", {{"panel1", SceneWriter::ref(first)}, {"panel2", SceneWriter::ref(second)}});
  return set;
}

int cashHolder(SceneWriter& w) {
  int id = w.add("cash");
  w.behaviour(id, "cash");
  return id;
}

}  // namespace scenegen::title
