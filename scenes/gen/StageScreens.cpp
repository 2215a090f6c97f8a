#include "StageScreens.h"

#include <vector>

#include "Components.h"
#include "Ui.h"

namespace scenegen {

namespace {

constexpr const char* kShade = "#00000099";
constexpr const char* kBox = "#1E2A3CE6";
constexpr const char* kBlue = "#0076FF";
constexpr const char* kGreen = "#00A81E";
constexpr const char* kGrey = "#6E6E6E";
constexpr const char* kOrange = "#FF8A1E";
constexpr const char* kPink = "#EA34CF";

/// The tap sound on a button, when the stage has its tap-sound object.
std::vector<Binding> tap(const StageObjects& o) {
  if (!o.tapSound) return {};
  return {{o.tapSound, "touchsound.touchbutton1"}};
}

}  // namespace

void writeConfetti(SceneWriter& w, StageObjects& o, double height) {
  // Copied once at the clear, where the template stands: just above the structure.
  o.confetti = w.add("Confetti", 0, {{"template", true}, {"position", {0, height + 0.5, 0}}});
  w.component(o.confetti, comp::confetti());
}

void writeHud(SceneWriter& w, StageObjects& o, const StageRow& row) {
  o.hud = ui::canvas(w, "Canvas", 0);
  ui::text(w, o.hud, "BALL", ui::kTop, {0, -60}, {300, 50}, "BALL", 32, "#000000");
  o.ballText = ui::text(w, o.hud, "balltext", ui::kTop, {0, -120}, {300, 90}, std::to_string(row.balls), 72, "#000000");
  w.behaviour(o.ballText, "scoretext");
  o.pauseButton = ui::iconButton(w, o.hud, "pausebutton", ui::kTopRight, {-80, -80}, {110, 110}, "UI/pause", kBlue, tap(o));
}

void writeClearScreen(SceneWriter& w, StageObjects& o) {
  o.gameclear = ui::canvas(w, "gameclear", 10, false);
  w.behaviour(o.gameclear, "gameclearsound");
  int panel = ui::panel(w, o.gameclear, "Panel1", kShade);
  o.clearPanel = ui::box(w, panel, "CLEAR", ui::kCentre, {0, 0}, {640, 760}, kBox);
  ui::text(w, o.clearPanel, "cleartext", ui::kCentre, {0, 270}, {600, 130}, "STAGE CLEAR", 80);
  // The skin-point reward: a video for 50 points; "point" is found by its path.
  o.pointButton = ui::button(w, o.clearPanel, "point", ui::kCentre, {0, 80}, {480, 120}, "+50 POINTS (VIDEO)", kPink,
                             tap(o));
  if (w.behaviour(o.pointButton, "pointtouch")) w.bind(o.pointButton, {{0, "pointtouch.rewardvideo"}});
  o.skinText = ui::text(w, o.clearPanel, "skintextclear", ui::kCentre, {0, -40}, {480, 80}, "0", 48);
  o.next = ui::button(w, o.clearPanel, "Next", ui::kCentre, {130, -230}, {240, 120}, "NEXT", kGreen, tap(o));
  o.back = ui::button(w, o.clearPanel, "Back", ui::kCentre, {-130, -230}, {240, 120}, "BACK", kGrey, tap(o));
}

void writeGameOverScreen(SceneWriter& w, StageObjects& o) {
  o.gameover = ui::canvas(w, "gameover", 10, false);
  w.behaviour(o.gameover, "AD_bannar");
  w.behaviour(o.gameover, "gameoversound");
  int panel = ui::panel(w, o.gameover, "Panel1", kShade);
  o.overPanel = ui::box(w, panel, "GAMEOVER", ui::kCentre, {0, 0}, {640, 760}, kBox);
  ui::text(w, o.overPanel, "gameovertext", ui::kCentre, {0, 270}, {600, 130}, "GAME OVER", 80);
  // The continue: a rewarded video gives the stage's balls back; the button pulses.
  o.continueButton =
      ui::button(w, o.overPanel, "continue", ui::kCentre, {0, 60}, {480, 140}, "CONTINUE (VIDEO)", kPink, tap(o));
  if (w.behaviour(o.continueButton, "continuescript")) w.bind(o.continueButton, {{0, "continuescript.continueads"}});
  o.retry = ui::button(w, o.overPanel, "Retry", ui::kCentre, {130, -200}, {240, 120}, "RETRY", kOrange, tap(o));
  o.backOver = ui::button(w, o.overPanel, "Back", ui::kCentre, {-130, -200}, {240, 120}, "BACK", kGrey, tap(o));
}

void writePauseMenu(SceneWriter& w, StageObjects& o) {
  o.pauseObj = w.add("PauseCanvasObj");
  w.behaviour(o.pauseObj, "pause", {{"pauseon", 0}});
  o.pauseCanvas = ui::canvas(w, "PauseCanvas", 20, false, o.pauseObj);
  int panel = ui::panel(w, o.pauseCanvas, "Panel", kShade);
  ui::text(w, panel, "pausetext", ui::kCentre, {0, 360}, {600, 130}, "PAUSE", 80);
  std::vector<Binding> resume = tap(o);
  resume.push_back({o.pauseObj, "pause.offPause"});
  o.resume = ui::button(w, panel, "resume", ui::kCentre, {0, 170}, {420, 120}, "RESUME", kBlue, resume);
  o.retryPause = ui::button(w, panel, "Retry", ui::kCentre, {0, 20}, {420, 120}, "RETRY", kOrange, tap(o));
  o.backPause = ui::button(w, panel, "Back", ui::kCentre, {0, -130}, {420, 120}, "BACK", kGrey, tap(o));
  // The sound switch: its icon shows whether the sound is on.
  o.soundButton = ui::iconButton(w, panel, "sound", ui::kCentre, {0, -300}, {140, 140}, "UI/sound_on", kBlue, tap(o));
  const int icon = w.find("icon", o.soundButton);
  if (w.behaviour(o.soundButton, "otopause",
                  {{"sprite1", "UI/sound_on"}, {"sprite2", "UI/sound_off"}, {"obj", SceneWriter::ref(icon)}}))
    w.bind(o.soundButton, {{0, "otopause.SoundChange"}});
  // The pause button of the read-out opens this menu.
  if (o.pauseButton) w.bind(o.pauseButton, {{o.pauseObj, "pause.onPause"}});
}

}  // namespace scenegen
