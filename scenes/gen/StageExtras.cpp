// Additions of the stage flow (clear recording and the result-screen buttons)
// to every stage scene. The screens leave the buttons "Next" and "Back" on
// "gameclear", "Retry" and "Back" on "gameover" and on "PauseCanvas" without
// handlers; they are bound here.
#include "StageScreens.h"

#include <vector>

namespace scenegen {

void addStageExtras(SceneWriter& w, const StageRow& /*row*/, const StageObjects& o) {
  // The general recorder takes the stage from the scene's name when the clear screen first shows.
  if (o.gameclear) w.behaviour(o.gameclear, "clearpointplus");
  // Every button that leaves the stage also hides the game-over banner, which
  // only a continue hides otherwise; a hidden banner stays hidden.
  auto leave = [&](int button, std::vector<Binding> handlers) {
    if (!button) return;
    if (o.gameover) handlers.push_back({o.gameover, "AD_bannar.destroy"});
    w.bind(button, handlers);
  };
  auto back = [&](int button) {
    if (button && w.behaviour(button, "LEVELpage")) leave(button, {{0, "LEVELpage.stage"}});
  };
  auto retry = [&](int button) {
    if (!button) return;
    w.behaviour(button, "ScenetoshotRetry");
    w.behaviour(button, "retryplaycount");
    leave(button, {{0, "ScenetoshotRetry.toRetry"}, {0, "retryplaycount.retlycount"}});
  };
  if (o.next && w.behaviour(o.next, "ScenetoshotNext")) leave(o.next, {{0, "ScenetoshotNext.toNext"}});
  back(o.back);
  retry(o.retry);
  back(o.backOver);
  retry(o.retryPause);
  back(o.backPause);
}

}  // namespace scenegen
