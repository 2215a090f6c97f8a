// The session services' additions to a stage scene's clear screen, after the
// clear recorder so that the clear is recorded before anything can hide the
// screen: the milestone event of its stage, and on "shot30", "shot45" and
// "shot90" the one-time review prompt with its dialog "reviewcanvas", an
// inactive root canvas drawn over the clear screen. On Android the prompt
// swaps the clear screen for the dialog the first time; both buttons of the
// dialog bring the clear screen back.
#include <string>

#include "Components.h"
#include "StageScreens.h"
#include "Ui.h"

namespace scenegen {

namespace {

/// The milestone stages and their event classes.
const char* milestoneClass(int stage) {
  switch (stage) {
    case 15: return "analy15";
    case 30: return "analy30";
    case 45: return "analy45";
    case 60: return "analy60";
    case 75: return "analy75";
    case 90: return "analy90";
    case 105: return "analy105";
    case 120: return "analy120";
    default: return nullptr;
  }
}

/// The prompt class of the stages that ask for a review.
const char* promptClass(int stage) {
  switch (stage) {
    case 30: return "review";
    case 45: return "review45";
    case 90: return "review90";
    default: return nullptr;
  }
}

/// The dialog "reviewcanvas": the message first (the dialog's texts take the
/// first text below it), then the rate and decline buttons.
int reviewDialog(SceneWriter& w, const StageObjects& o) {
  int dialog = ui::canvas(w, "reviewcanvas", 15, false);
  int panel = ui::panel(w, dialog, "Panel", "#00000099");
  ui::box(w, panel, "box", ui::kCentre, {0, 0}, {640, 560}, "#1E2A3CE6");
  int message = ui::text(w, panel, "message", ui::kCentre, {0, 110}, {580, 240}, "Rate to support this app", 44);
  int rate = ui::button(w, panel, "tostore", ui::kCentre, {130, -150}, {240, 120}, "Rate", "#00A81E", {});
  int decline = ui::button(w, panel, "notreview", ui::kCentre, {-130, -150}, {240, 120}, "No,thanks", "#6E6E6E", {});
  if (w.behaviour(dialog, "reviewcanva",
                  {{"gameclear", w.componentRef(o.gameclear, "Canvas")},
                   {"reviewcanvas", w.componentRef(dialog, "Canvas")},
                   {"myText", w.componentRef(message, "Text")},
                   {"reviewText", w.componentRef(w.find("Text", rate), "Text")},
                   {"notreviewText", w.componentRef(w.find("Text", decline), "Text")}})) {
    std::vector<Binding> tap;
    if (o.tapSound) tap.push_back({o.tapSound, "touchsound.touchbutton1"});
    std::vector<Binding> toStore = tap, notReview = tap;
    toStore.push_back({dialog, "reviewcanva.tostore"});
    notReview.push_back({dialog, "reviewcanva.notreview"});
    w.bind(rate, toStore);
    w.bind(decline, notReview);
  }
  return dialog;
}

}  // namespace

void addStageServices(SceneWriter& w, const StageRow& row, const StageObjects& o) {
  if (!o.gameclear) return;
  if (const char* milestone = milestoneClass(row.stage)) w.behaviour(o.gameclear, milestone);
  if (const char* prompt = promptClass(row.stage)) {
    int dialog = reviewDialog(w, o);
    w.behaviour(o.gameclear, prompt,
                {{"gameclear", w.componentRef(o.gameclear, "Canvas")}, {"reviewcanvas", w.componentRef(dialog, "Canvas")}});
  }
}

}  // namespace scenegen
