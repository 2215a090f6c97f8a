#include "StageScreens.h"

#include <vector>

#include "Components.h"
#include "SkinShop.h"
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
  // The ball skin thrown, beside the count; the skin shop changes it at once.
  skins::ballPicture(w, o.hud, "BallImage", ui::kTop, {-115, -120}, {76, 76});
}

namespace {

// What the screens show before their theme is applied (and where no theme applies).
constexpr const char* kPlainHeader = "#3C4A5E";
constexpr const char* kPlainTitle = "#4A5A70";
constexpr const char* kPlainFrame = "#7A8AA0";
constexpr const char* kSkin = "#7A5CFF";

/// The header bar across the top of a result screen, with the stage's name.
int header(SceneWriter& w, int panel, const StageRow& row) {
  int bar = w.add("header", panel);
  w.component(bar, comp::rect(ui::kTop, {720, 150}, {0.5, 1}));
  w.component(bar, comp::image(kPlainHeader, "", false));
  ui::outlinedText(w, bar, "stagename", ui::kCentre, {0, 0}, {640, 100}, "STAGE " + std::to_string(row.stage), 52);
  return bar;
}

/// The coloured panel behind a result screen's title, with the title on it.
int titlePanel(SceneWriter& w, int box, const std::string& name, const std::string& textName, const std::string& text) {
  int id = ui::box(w, box, name, ui::kCentre, {0, 270}, {600, 150}, kPlainTitle);
  w.at(id)["components"].back()["raycastTarget"] = false;
  ui::outlinedText(w, box, textName, ui::kCentre, {0, 270}, {600, 130}, text, 80);
  return id;
}

json imageRef(const SceneWriter& w, int id) { return w.componentRef(id, "Image"); }

}  // namespace

void writeClearScreen(SceneWriter& w, StageObjects& o, const StageRow& row) {
  o.gameclear = ui::canvas(w, "gameclear", 10, false);
  w.behaviour(o.gameclear, "gameclearsound");
  int panel = ui::panel(w, o.gameclear, "Panel1", kShade);
  int bar = header(w, panel, row);
  o.clearPanel = ui::box(w, panel, "CLEAR", ui::kCentre, {0, 0}, {640, 760}, kBox);
  int title = titlePanel(w, o.clearPanel, "CLEARhaikei", "cleartext", "STAGE CLEAR");
  // The skin-point reward: a video for 50 points; "point" is found by its path.
  const V2 pointAt{0, 100}, pointSize{480, 120};
  ui::Frames pointFrames = ui::frames(w, o.clearPanel, "point", ui::kCentre, pointAt, pointSize, kPlainFrame);
  o.pointButton = ui::button(w, o.clearPanel, "point", ui::kCentre, pointAt, pointSize, "+50 POINTS (VIDEO)", kPink,
                             tap(o));
  if (w.behaviour(o.pointButton, "pointtouch")) w.bind(o.pointButton, {{0, "pointtouch.rewardvideo"}});
  // The skin points, and beside them the skin shop (bound in StageSkins.cpp).
  // The points are the read-out the shop refreshes when it closes: tagged "skinpointtext".
  o.skinText = ui::text(w, o.clearPanel, "skintextclear", ui::kCentre, {-70, -50}, {300, 80}, "0", 48);
  w.at(o.skinText)["tag"] = "skinpointtext";
  o.skinClear = ui::button(w, o.clearPanel, "skin", ui::kCentre, {170, -50}, {180, 90}, "SKIN", kSkin, tap(o));
  const V2 nextAt{150, -240}, backAt{-150, -240}, pairSize{240, 120};
  ui::Frames nextFrames = ui::frames(w, o.clearPanel, "Next", ui::kCentre, nextAt, pairSize, kPlainFrame);
  o.next = ui::button(w, o.clearPanel, "Next", ui::kCentre, nextAt, pairSize, "NEXT", kGreen, tap(o));
  ui::Frames backFrames = ui::frames(w, o.clearPanel, "Back", ui::kCentre, backAt, pairSize, kPlainFrame);
  o.back = ui::button(w, o.clearPanel, "Back", ui::kCentre, backAt, pairSize, "BACK", kGrey, tap(o));

  // Back returns to the stage select: its frames are the stage button's.
  w.behaviour(o.gameclear, "gameclearcolor",
              {{"CLEAR", SceneWriter::ref(o.clearPanel)},
               {"header", imageRef(w, bar)},
               {"CLEARhaikei", imageRef(w, title)},
               {"Nextwakuimage1", imageRef(w, nextFrames.inner)},
               {"Nextwakuimage2", imageRef(w, nextFrames.outer)},
               {"Stagewakuimage1", imageRef(w, backFrames.inner)},
               {"Stagewakuimage2", imageRef(w, backFrames.outer)},
               {"Pointwakuimage1", imageRef(w, pointFrames.inner)},
               {"Pointwakuimage2", imageRef(w, pointFrames.outer)}});
}

void writeGameOverScreen(SceneWriter& w, StageObjects& o, const StageRow& row) {
  o.gameover = ui::canvas(w, "gameover", 10, false);
  w.behaviour(o.gameover, "AD_bannar");
  w.behaviour(o.gameover, "gameoversound");
  int panel = ui::panel(w, o.gameover, "Panel1", kShade);
  int bar = header(w, panel, row);
  o.overPanel = ui::box(w, panel, "GAMEOVER", ui::kCentre, {0, 0}, {640, 760}, kBox);
  int title = titlePanel(w, o.overPanel, "FAILEDhaikei1", "gameovertext", "GAME OVER");
  // The continue: a rewarded video gives the stage's balls back; the button pulses.
  const V2 continueAt{0, 90}, continueSize{480, 140};
  ui::Frames continueFrames =
      ui::frames(w, o.overPanel, "continue", ui::kCentre, continueAt, continueSize, kPlainFrame);
  o.continueButton = ui::button(w, o.overPanel, "continue", ui::kCentre, continueAt, continueSize,
                                "CONTINUE (VIDEO)", kPink, tap(o));
  if (w.behaviour(o.continueButton, "continuescript")) w.bind(o.continueButton, {{0, "continuescript.continueads"}});
  // The skin points and the skin shop, as on the clear screen.
  o.skinTextOver = ui::text(w, o.overPanel, "skintextfailed", ui::kCentre, {-70, -65}, {300, 80}, "0", 48);
  w.at(o.skinTextOver)["tag"] = "skinpointtext";
  o.skinOver = ui::button(w, o.overPanel, "skin", ui::kCentre, {170, -65}, {180, 90}, "SKIN", kSkin, tap(o));
  const V2 retryAt{150, -240}, backAt{-150, -240}, pairSize{240, 120};
  ui::Frames retryFrames = ui::frames(w, o.overPanel, "Retry", ui::kCentre, retryAt, pairSize, kPlainFrame);
  o.retry = ui::button(w, o.overPanel, "Retry", ui::kCentre, retryAt, pairSize, "RETRY", kOrange, tap(o));
  ui::Frames backFrames = ui::frames(w, o.overPanel, "Back", ui::kCentre, backAt, pairSize, kPlainFrame);
  o.backOver = ui::button(w, o.overPanel, "Back", ui::kCentre, backAt, pairSize, "BACK", kGrey, tap(o));

  w.behaviour(o.gameover, "gameovercolor",
              {{"FAILED", SceneWriter::ref(o.overPanel)},
               {"header", imageRef(w, bar)},
               {"FAILEDhaikei1", imageRef(w, title)},
               {"Continuewakuimage1", imageRef(w, continueFrames.inner)},
               {"Continuewakuimage2", imageRef(w, continueFrames.outer)},
               {"Stagewakuimage1", imageRef(w, backFrames.inner)},
               {"Stagewakuimage2", imageRef(w, backFrames.outer)},
               {"Retrywakuimage1", imageRef(w, retryFrames.inner)},
               {"Retrywakuimage2", imageRef(w, retryFrames.outer)}});
}

void writePauseMenu(SceneWriter& w, StageObjects& o) {
  o.pauseObj = w.add("PauseCanvasObj");
  w.behaviour(o.pauseObj, "pause", {{"pauseon", 0}});
  o.pauseCanvas = ui::canvas(w, "PauseCanvas", 20, false, o.pauseObj);
  int panel = ui::panel(w, o.pauseCanvas, "Panel", kShade);
  // The frame round the menu: a coloured panel with the dark menu inside it.
  int frame = w.add("frame", panel, {{"position", {0, -10, 0}}});
  w.component(frame, comp::rect(ui::kCentre, {540, 900}));
  w.component(frame, comp::image(kPlainFrame, "UI/panel", false, 28));
  int inside = w.add("menu", frame);
  w.component(inside, comp::stretch());
  w.at(inside)["components"].back()["size"] = {-24, -24};
  w.component(inside, comp::image(kBox, "UI/panel", false, 28));
  ui::text(w, panel, "pausetext", ui::kCentre, {0, 355}, {500, 110}, "PAUSE", 80);
  std::vector<Binding> resume = tap(o);
  resume.push_back({o.pauseObj, "pause.offPause"});
  const V2 size{420, 120};
  o.resume = ui::outlinedButton(w, panel, "resume", ui::kCentre, {0, 220}, size, "RESUME", kBlue, resume);
  o.retryPause = ui::outlinedButton(w, panel, "Retry", ui::kCentre, {0, 82}, size, "RETRY", kOrange, tap(o));
  o.backPause = ui::outlinedButton(w, panel, "Back", ui::kCentre, {0, -56}, size, "BACK", kGrey, tap(o));
  // The skin shop (bound in StageSkins.cpp).
  o.skinPause = ui::outlinedButton(w, panel, "skin", ui::kCentre, {0, -194}, size, "SKIN", kSkin, tap(o));
  // The sound switch: its icon shows whether the sound is on.
  o.soundButton = ui::iconButton(w, panel, "sound", ui::kCentre, {0, -345}, {130, 130}, "UI/sound_on", kBlue, tap(o));
  const int icon = w.find("icon", o.soundButton);
  if (w.behaviour(o.soundButton, "otopause",
                  {{"sprite1", "UI/sound_on"}, {"sprite2", "UI/sound_off"}, {"obj", SceneWriter::ref(icon)}}))
    w.bind(o.soundButton, {{0, "otopause.SoundChange"}});
  // The pause button of the read-out opens this menu.
  if (o.pauseButton) w.bind(o.pauseButton, {{o.pauseObj, "pause.onPause"}});

  // On the canvas the pause button activates, so its start step runs when the menu first opens.
  w.behaviour(o.pauseCanvas, "pausecolorchange",
              {{"wakuimage1", w.componentRef(frame, "Image")},
               {"Resumebutton", w.componentRef(o.resume, "Image")},
               {"Retrybutton", w.componentRef(o.retryPause, "Image")},
               {"Stagebutton", w.componentRef(o.backPause, "Image")},
               {"Skinbutton", w.componentRef(o.skinPause, "Image")}});
}

}  // namespace scenegen
