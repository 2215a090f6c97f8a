#include "PageSlots.h"

#include <string>

#include "Ui.h"

namespace scenegen::pages {

namespace {

std::string str(int n) { return std::to_string(n); }

// One rounded shape for every plate, overlay and mark of a slot: the button
// outline, drawn sliced with the same border so the corners match.
constexpr double kBorder = 40;
constexpr const char* kPlate = "UI/button";
constexpr const char* kRing = "UI/frame";

/// The rings lie just inside the plate's edge, on the plate's own colour.
json insideRing() {
  json r = comp::stretch();
  r["size"] = {-16, -16};
  return r;
}

constexpr const char* kStageBlue = "#3A7BD5";
constexpr const char* kLockedPlate = "#DDDDDD";
constexpr const char* kFace = "#F4F4F4E6";
constexpr const char* kDisc = "#0000004D";
// The fade-ins' own colours, transparent until their fades give them alpha.
constexpr const char* kGrey = "#80808000";
constexpr const char* kWhite = "#FFFFFF00";
constexpr const char* kCyan = "#00FFFF00";

/// Class names of the five fade-ins, slot 1's without a number on its labels.
std::string cleared(int s) { return "button" + str(s) + "cleard"; }
std::string playable(int s) { return "button" + str(s) + "next"; }
std::string locked(int s) { return "button" + str(s) + "notclear"; }
std::string whiteLabel(int s) { return s == 1 ? "text" : "text" + str(s); }
std::string greyLabel(int s) { return s == 1 ? "textnotcleard" : "text" + str(s) + "notcleard"; }

using ui::image;

int label(SceneWriter& w, int parent, json rect, const std::string& text, int size, const std::string& color) {
  int id = w.add("Text", parent);
  w.component(id, std::move(rect));
  w.component(id, comp::text(text, size, color));
  return id;
}

}  // namespace

V2 slotPlace(int slot) {
  const int col = (slot - 1) % 3, row = (slot - 1) / 3;
  return {(col - 1) * 220.0, 360 - row * 180.0};
}

SlotObjects stageSlot(SceneWriter& w, int parent, int slot, int stage, const std::vector<Binding>& load) {
  SlotObjects o;
  o.slot = ui::group(w, parent, "Slot" + str(slot), ui::kCentre, slotPlace(slot), kSlotSize);

  int plate = image(w, o.slot, "Locked", comp::stretch(), kLockedPlate, kPlate, kBorder);
  o.plate = plate;
  // The light face keeps the grey lock and number legible on every theme's plate.
  json inset = comp::stretch();
  inset["size"] = {-24, -24};
  image(w, plate, "face", inset, kFace, kPlate, kBorder - 8);
  int lock = image(w, plate, "lock", comp::rect(ui::kCentre, {64, 64}), kGrey, "UI/lock", 0);
  w.at(lock)["position"] = {0, 22, 0};
  w.behaviour(lock, locked(slot));
  int grey = label(w, plate, comp::rect(ui::kCentre, {150, 44}), str(stage), 32, kGrey);
  w.at(grey)["position"] = {0, -42, 0};
  w.behaviour(grey, greyLabel(slot));

  o.stage = w.add("Stage", o.slot);
  w.component(o.stage, comp::stretch());
  w.component(o.stage, comp::image(kStageBlue, kPlate, true, kBorder));
  w.button(o.stage, load);
  int frame = image(w, o.stage, "frame", insideRing(), kWhite, kRing, kBorder);
  w.behaviour(frame, playable(slot));
  // The disc under the number: white reads on the light buttons of some themes too.
  image(w, o.stage, "disc", comp::rect(ui::kCentre, {100, 100}), kDisc, "UI/circle", 0);
  int white = label(w, o.stage, comp::stretch(), str(stage), 48, kWhite);
  w.behaviour(white, whiteLabel(slot));

  // Over the button; clicks pass through it to the button.
  o.mark = w.add("Cleared", o.slot, {{"active", false}});
  w.component(o.mark, insideRing());
  w.component(o.mark, comp::image(kCyan, kRing, false, kBorder));
  w.behaviour(o.mark, cleared(slot));
  // Round the slot, just outside the button (the mark lies 8 inside its
  // edge), so it shows even where the theme gives the button and the ring
  // one colour. Slot rows are 180 apart: the rings of two keep clear.
  json around = comp::stretch();
  around["size"] = {34, 34};
  o.ring = image(w, o.mark, "ring", around, kStageBlue, kRing, kBorder);
  return o;
}

int pageTiles(SceneWriter& w, int parent, int flow, V2 pos) {
  // Pages of 600 + 40: the view shows one page whole and 20 of each
  // neighbour, so the player sees that there is more to swipe to. The content
  // is the view's width plus a page for each page after the first, so every
  // page's place lies inside the view's bounds and nothing springs it away.
  constexpr double kCell = 600, kGap = 40, kView = 720, kHeight = 440;
  constexpr int kTilesPerCell = 6, kCells = 2;
  static_assert(kTilesPerCell * kCells == game::kLastPage, "a tile for every page");
  int view = ui::group(w, parent, "Pages", ui::kCentre, pos, {kView, kHeight});
  int content = w.add("Content", view);
  w.component(content, comp::rect({0, 0.5}, {kView + (kCells - 1) * (kCell + kGap), kHeight}, {0, 0.5}));
  w.component(content, {{"type", "GridLayout"},
                        {"cellSize", {kCell, kHeight}},
                        {"spacing", {kGap, 0}},
                        {"padding", {(kView - kCell) / 2, (kView - kCell) / 2, 0, 0}},
                        {"constraint", "rows"},
                        {"count", 1}});
  w.behaviour(view, "PageScrollRect",
              {{"content", w.componentRef(content, "RectTransform")},
               {"horizontal", true},
               {"vertical", false},
               {"movementType", 1},
               {"elasticity", 0.1},
               {"inertia", true}});

  for (int c = 1; c <= kCells; ++c) {
    int cell = w.add("Cell" + str(c), content);
    w.component(cell, comp::rect(ui::kCentre, {kCell, kHeight}));
    for (int i = 0; i < kTilesPerCell; ++i) {
      const int page = (c - 1) * kTilesPerCell + i + 1;
      const int first = kSlots * (page - 1) + 1;
      const V2 place{(i % 3 - 1) * 200.0, i < 3 ? 100.0 : -100.0};
      int tile = ui::button(w, cell, "Page" + str(page), ui::kCentre, place, {180, 160}, "", kStageBlue,
                            {{flow, "scene_toStage.toLEVEL" + str(page)}});
      int range = label(w, tile, comp::rect(ui::kCentre, {170, 60}), str(first) + "-" + str(first + kSlots - 1), 36,
                        "#FFFFFF");
      // The clear points that open the page, beside a star.
      const int opensAt = kSlots * (page - 1);
      if (opensAt == 0) continue;
      w.at(range)["position"] = {0, 22, 0};
      int star = image(w, tile, "star", comp::rect(ui::kCentre, {30, 30}), "#FFD54A", "UI/star", 0);
      w.at(star)["position"] = {-30, -38, 0};
      int need = w.add("opens", tile, {{"position", {18, -38, 0}}});
      w.component(need, comp::rect(ui::kCentre, {70, 36}));
      w.component(need, comp::text(str(opensAt), 28, "#FFFFFF", "left"));
    }
  }
  return view;
}

}  // namespace scenegen::pages
