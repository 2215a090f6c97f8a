// The page-select scene "LEVEL" and the page scenes "LEVEL1" … "LEVEL12".
//
// "LEVEL" offers twelve page tiles. A page scene holds fifteen stage slots;
// in each, a locked overlay, the stage object with its stage button and an
// inactive cleared mark above it. The page marker comes first in the file so
// that it has stored the page's name before `LEVEL` reads it; `LEVEL` opens
// the stage objects of a locked page (they are inactive in the scene from
// page 2 on) and the page's cleared-mark class shows the marks.
//
// Banners: the select screens show the stage-select banner (`ADlevel`), and
// every stage button hides it again as it loads the stage, so it never
// covers a stage in play.
#include <string>

#include "Scenes.h"
#include "Ui.h"
#include "game/progress/SceneNames.h"

namespace scenegen {

namespace {

constexpr int kPages = game::kLastPage;
constexpr int kSlots = game::kStagesPerPage;

std::string str(int n) { return std::to_string(n); }

/// The class that shows the cleared marks of page `page` (pages 1 … 12 follow one rule).
std::string clearedMarksClass(int page) {
  const int first = kSlots * (page - 1) + 1;
  return "clearokay" + str(first) + "kara" + str(first + kSlots - 1);
}

void camera(SceneWriter& w) {
  int cam = w.add("Main Camera", 0, {{"tag", "MainCamera"}, {"position", {0, 1, -10}}});
  w.component(cam, comp::camera(60));
}

/// Where slot or tile `index` (0-based) of a grid of `columns` sits.
V2 gridPlace(int index, int columns, double dx, double dy, double top) {
  const int col = index % columns, row = index / columns;
  return {(col - (columns - 1) / 2.0) * dx, top - row * dy};
}

/// The part of a select screen that the screen fitting scales on notched
/// phones: "Canvas/Panel", stretched over the canvas, holding everything but
/// the background, with the heading "Canvas/Panel/header" at its top. The
/// heading hangs from its top edge, so the fit, which moves it up to 125
/// above the panel's top, leaves it on screen.
int contentPanel(SceneWriter& w, int canvas, const std::string& heading) {
  int panel = w.add("Panel", canvas);
  w.component(panel, comp::stretch());
  int header = w.add("header", panel, {{"position", {0, -70, 0}}});
  w.component(header, comp::rect(ui::kTop, {640, 100}, {0.5, 1}));
  int title = w.add("Title", header);
  w.component(title, comp::stretch());
  w.component(title, comp::text(heading, 56, "#333333"));
  return panel;
}

/// A grey overlay that says the slot is locked.
int lockedOverlay(SceneWriter& w, int parent, V2 size) {
  int id = w.add("Locked", parent);
  w.component(id, comp::rect(ui::kCentre, size));
  w.component(id, comp::image("#7F7F7F", "", false));
  int t = w.add("Text", id);
  w.component(t, comp::stretch());
  w.component(t, comp::text("LOCKED", 30, "#FFFFFF"));
  return id;
}

/// The inactive cleared mark, drawn over the stage button; clicks pass through it.
int clearedMark(SceneWriter& w, int parent, V2 size) {
  int id = w.add("Cleared", parent, {{"active", false}, {"position", {0, -size[1] * 0.3, 0}}});
  w.component(id, comp::rect(ui::kCentre, {size[0], size[1] * 0.35}));
  w.component(id, comp::image("#FFC400", "", false));
  int t = w.add("Text", id);
  w.component(t, comp::stretch());
  w.component(t, comp::text("CLEAR", 28, "#FFFFFF"));
  return id;
}

}  // namespace

json levelSelectScene() {
  SceneWriter w;
  camera(w);
  int flow = w.add("SceneFlow");
  int canvas = ui::canvas(w, "Canvas", 0);
  ui::panel(w, canvas, "Background", "#F2F2F2");
  int panel = contentPanel(w, canvas, "SELECT PAGE");
  int coming = w.add("ComingSoon", panel, {{"active", false}});
  w.component(coming, comp::rect(ui::kCentre, {600, 200}));
  w.component(coming, comp::text("COMING SOON", 48, "#333333"));
  w.behaviour(flow, "scene_toStage", {{"none", SceneWriter::ref(coming)}});
  w.behaviour(flow, "ADlevel");
  int tiles = ui::group(w, panel, "Pages", ui::kCentre, {0, -40}, {720, 900});
  for (int k = 1; k <= kPages; ++k) {
    const int first = kSlots * (k - 1) + 1;
    ui::button(w, tiles, "Page" + str(k), ui::kCentre, gridPlace(k - 1, 3, 230, 200, 300), {200, 160},
               str(first) + "-" + str(first + kSlots - 1), "#3A7BD5", {{flow, "scene_toStage.toLEVEL" + str(k)}});
  }
  return w.document();
}

json levelPageScene(int page) {
  SceneWriter w;
  camera(w);
  // The marker must start before LEVEL, so it comes first.
  int marker = w.add("PageMarker");
  w.behaviour(marker, "LEVEL" + str(page) + "page");
  int level = w.add("Level");
  int loader = w.add("StageLoader");
  w.behaviour(loader, "scene_toshot");
  w.behaviour(loader, "ADlevel");

  int canvas = ui::canvas(w, "Canvas", 0);
  ui::panel(w, canvas, "Background", "#F2F2F2");
  const int firstStage = kSlots * (page - 1) + 1;
  int panel = contentPanel(w, canvas, "STAGE " + str(firstStage) + " - " + str(firstStage + kSlots - 1));
  int slots = ui::group(w, panel, "Slots", ui::kCentre, {0, -20}, {720, 1000});

  json stageRefs = json::object();
  json markRefs = json::object();
  const V2 size{180, 180};
  for (int s = 1; s <= kSlots; ++s) {
    const int stage = firstStage + s - 1;
    int slot = ui::group(w, slots, "Slot" + str(s), ui::kCentre, gridPlace(s - 1, 3, 220, 200, 400), size);
    lockedOverlay(w, slot, size);
    // Page 1 is always open; the stage objects of later pages wait for LEVEL.
    int stageObject = ui::button(w, slot, "Stage", ui::kCentre, {0, 0}, size, str(stage), "#3A7BD5",
                                 {{loader, "scene_toshot.toshot" + str(stage)}, {loader, "ADlevel.bannerhide"}});
    if (page > 1) w.at(stageObject)["active"] = false;
    int mark = clearedMark(w, slot, size);
    stageRefs["btn" + str(stage)] = SceneWriter::ref(stageObject);
    markRefs["btn" + str(s) + "cleard"] = SceneWriter::ref(mark);
  }
  w.behaviour(level, "LEVEL", stageRefs);
  w.behaviour(level, clearedMarksClass(page), markRefs);

  int back = ui::button(w, panel, "Back", ui::kBottom, {-220, 110}, {220, 110}, "BACK", "#888888",
                        {{0, "syoki_to_level.onClick"}});
  w.behaviour(back, "syoki_to_level");
  return w.document();
}

}  // namespace scenegen
