// The page-select scene "LEVEL" and the page scenes "LEVEL1" … "LEVEL12".
//
// "LEVEL" offers twelve page tiles on two pages of a page scroll. A page
// scene holds fifteen stage slots (PageSlots.h); in each, a locked plate, the
// stage object with its stage button and an inactive cleared mark above it,
// and their fade-ins. The page marker comes first in the file so that it has
// stored the page's name before `LEVEL` reads it; `LEVEL` opens the stage
// objects of a locked page (they are inactive in the scene from page 2 on)
// and the page's cleared-mark class shows the marks, all before the slots'
// fade-ins start, so the marks fade in with the rest of the wave.
//
// Both carry the skin shop (SkinShop.h), opened from the bottom row.
//
// Banners: the select screens show the stage-select banner (`ADlevel`), and
// every stage button hides it again as it loads the stage, so it never
// covers a stage in play.
#include <string>

#include "PageSlots.h"
#include "Scenes.h"
#include "SkinShop.h"
#include "Ui.h"
#include "game/progress/SceneNames.h"

namespace scenegen {

namespace {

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

/// A page scene's heading: a bar in the theme's colour with the page's
/// stages on it, outlined so they read on every theme's bar.
int headerBar(SceneWriter& w, int canvas, const std::string& heading) {
  int panel = w.add("Panel", canvas);
  w.component(panel, comp::stretch());
  int header = w.add("header", panel, {{"position", {0, -60, 0}}});
  w.component(header, comp::rect(ui::kTop, {660, 110}, {0.5, 1}));
  w.component(header, comp::image("#0995CE", "UI/panel", false, 28));
  ui::outline(w, header, comp::stretch(), {0, 0}, heading, 56);
  int title = w.add("Title", header);
  w.component(title, comp::stretch());
  w.component(title, comp::text(heading, 56, "#FFFFFF"));
  return panel;
}

/// The bottom row's skin shop: the selected ball and the balance
/// "skinpointtext" in the middle, the shop button at the right (Back, on the
/// pages, is at the left), and the shop itself.
void skinShop(SceneWriter& w, int panel) {
  skins::ballPicture(w, panel, "ballimage", ui::kBottom, {-58, 110}, {76, 76});
  int points = ui::text(w, panel, "skinpointtext", ui::kBottom, {40, 110}, {110, 70}, "0", 40, "#333333");
  w.at(points)["components"].back()["alignment"] = "left";
  w.behaviour(points, "skin", {{"skintext", w.componentRef(points, "Text")}});
  int button = skins::shopButton(w, panel, ui::kBottom, {220, 110}, {220, 110}, {});
  skins::Shop shop = skins::writeShop(w, {});
  if (w.behaviour(button, "skintouch")) {
    w.bind(button, {{0, "skintouch.skinopen"}});
    w.bind(shop.close, {{button, "skintouch.skinclose"}});
  }
}

}  // namespace

json levelSelectScene() {
  SceneWriter w;
  camera(w);
  int flow = w.add("SceneFlow");
  int canvas = ui::canvas(w, "Canvas", 0);
  // The background picture of the stage started last, by groups of 15 stages.
  int background = ui::panel(w, canvas, "Background", "#F2F2F2");
  w.behaviour(background, "backgroundchange");
  int panel = contentPanel(w, canvas, "SELECT PAGE");
  int coming = w.add("ComingSoon", panel, {{"active", false}});
  w.component(coming, comp::rect(ui::kCentre, {600, 200}));
  w.component(coming, comp::text("COMING SOON", 48, "#333333"));
  w.behaviour(flow, "scene_toStage", {{"none", SceneWriter::ref(coming)}});
  w.behaviour(flow, "ADlevel");
  pages::pageTiles(w, panel, flow, {0, -40});
  skinShop(w, panel);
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
  // The theme's picture and a tint over it, on the background under the slots.
  int background = ui::panel(w, canvas, "Background", "#F2F2F2");
  const int background1 = ui::backdrop(w, background, "background1", "#FFFFFF00");
  const int background2 = ui::backdrop(w, background, "background2", "#FFFFFF00");
  const int firstStage = kSlots * (page - 1) + 1;
  int panel = headerBar(w, canvas, "STAGE " + str(firstStage) + " - " + str(firstStage + kSlots - 1));
  int slots = ui::group(w, panel, "Slots", ui::kCentre, {0, 0}, {720, 1000});

  json stageRefs = json::object();
  json markRefs = json::object();
  // The page's theme: the locked plate in the normal look, the stage
  // button in the next look and the cleared mark's ring in the cleared look
  // (never an image a fade-in rewrites).
  json theme = {{"background1obj", SceneWriter::ref(background1)},
                {"background2obj", SceneWriter::ref(background2)},
                {"header", w.componentRef(w.find("header", panel), "Image")}};
  for (int s = 1; s <= kSlots; ++s) {
    const int stage = firstStage + s - 1;
    pages::SlotObjects slot = pages::stageSlot(
        w, slots, s, stage, {{loader, "scene_toshot.toshot" + str(stage)}, {loader, "ADlevel.bannerhide"}});
    // Page 1 is always open; the stage objects of later pages wait for LEVEL.
    if (page > 1) w.at(slot.stage)["active"] = false;
    stageRefs["btn" + str(stage)] = SceneWriter::ref(slot.stage);
    markRefs["btn" + str(s) + "cleard"] = SceneWriter::ref(slot.mark);
    theme["normalbutton" + str(s)] = w.componentRef(slot.plate, "Image");
    theme["nextbutton" + str(s)] = w.componentRef(slot.stage, "Image");
    theme["cleardbutton" + str(s)] = w.componentRef(slot.ring, "Image");
  }
  w.behaviour(canvas, "colorchange", theme);
  w.behaviour(level, "LEVEL", stageRefs);
  w.behaviour(level, clearedMarksClass(page), markRefs);

  int back = ui::button(w, panel, "Back", ui::kBottom, {-220, 110}, {220, 110}, "BACK", "#888888",
                        {{0, "syoki_to_level.onClick"}});
  w.behaviour(back, "syoki_to_level");
  skinShop(w, panel);
  return w.document();
}

}  // namespace scenegen
