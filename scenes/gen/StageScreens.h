// The screens every stage scene carries, written once and stamped into each
// stage: the ball-count read-out with the pause button, the clear screen
// "gameclear", the game-over screen "gameover", the pause menu
// "PauseCanvasObj"/"PauseCanvas" and the confetti template.
#pragma once
#include <string>

#include "SceneWriter.h"
#include "StageTable.h"

namespace scenegen {

/// Ids of the objects of one stage scene that the screens and the stage
/// flow wire together (0 where an object was not written).
struct StageObjects {
  int fallZone = 0;     ///< carries the stage controller
  int scorecamera = 0;  ///< the ball launcher
  int cameraAxis = 0, mainCamera = 0;
  int ballTemplate = 0, confetti = 0;
  int tapSound = 0;  ///< carries `touchsound`, whose handlers play the tap sound
  // the ball-count read-out
  int hud = 0, ballText = 0, pauseButton = 0;
  // "gameclear": its panel "Panel1/CLEAR", the skin-point button "point", Next, Back and the skin-shop button "skin"
  int gameclear = 0, clearPanel = 0, pointButton = 0, skinText = 0, next = 0, back = 0, skinClear = 0;
  // "gameover": the continue button, Retry, Back, the skin points "skintextfailed" and the skin-shop button "skin"
  int gameover = 0, overPanel = 0, continueButton = 0, retry = 0, backOver = 0, skinTextOver = 0, skinOver = 0;
  // "PauseCanvasObj" and its screen "PauseCanvas": resume, Retry, Back, the skin-shop button "skin" and the sound switch
  int pauseObj = 0, pauseCanvas = 0, resume = 0, retryPause = 0, backPause = 0, skinPause = 0, soundButton = 0;
};

void writeConfetti(SceneWriter& w, StageObjects& o, double height);
void writeHud(SceneWriter& w, StageObjects& o, const StageRow& row);
/// The three screens wear the stage's theme: `gameclearcolor`, `gameovercolor`
/// and `pausecolorchange` colour their headers, title panels, frames and buttons.
void writeClearScreen(SceneWriter& w, StageObjects& o, const StageRow& row);
void writeGameOverScreen(SceneWriter& w, StageObjects& o, const StageRow& row);
void writePauseMenu(SceneWriter& w, StageObjects& o);

/// The stage flow's additions to a finished stage scene: the clear recorder
/// on "gameclear" and the handlers of Next, Back and Retry (StageExtras.cpp).
void addStageExtras(SceneWriter& w, const StageRow& row, const StageObjects& o);

/// The session services' additions, after the stage flow's: the milestone
/// event and the review prompt with its dialog on the clear screen (StageServices.cpp).
void addStageServices(SceneWriter& w, const StageRow& row, const StageObjects& o);

/// The skin shop of a stage (StageSkins.cpp): the shop, its openers on the
/// clear screen, the game-over screen and the pause menu's skin button, and
/// the orbit camera switched off under the shop and back on at its close.
void addStageSkins(SceneWriter& w, const StageObjects& o);

}  // namespace scenegen
