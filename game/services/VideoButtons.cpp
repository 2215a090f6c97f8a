/*
 * Forwards two button presses to the `video` component and makes the continue button pulse. Both
 * look up the object "video" once in their start step, so it must exist by then.
 */
#include "game/services/VideoButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/services/video.h"

namespace game {

void continuescript::onStart() {
  Videoobj = engine().find("video");
  circlecyan = engine().find("continueimage/circlecyan");
  transform().setLocalScale({1, 1, 1});
  // These steps replace the defaults and any values from the scene data.
  xplus = 0.0025f;
  yplus = 0.0025f;
}

void continuescript::onFrame() {
  // From 1, the scale takes about 20 frames of 0.0025 to reach 0.95, then about 40 to reach 1.05,
  // and so on. The step is per frame, so the pulse follows the frame rate. Only `x` is tested; `y`
  // stays level with it as long as both start equal.
  if (change == 0) {
    x -= xplus;
    y -= yplus;
    transform().setLocalScale({x, y, 1});
    if (x <= 0.95f) change = 1;
  } else if (change == 1) {
    x += xplus;
    y += yplus;
    transform().setLocalScale({x, y, 1});
    if (x >= 1.05f) change = 0;
  }
}

void continuescript::continueads() {
  transform().setLocalScale({1, 1, 1});  // the pulse goes on from x, y next frame
  // The component is fetched at each press, and without one the step ends here.
  engine::need(Videoobj->getComponent<video>()).continueads();
}

void pointtouch::onStart() { Videoobj = engine().find("video"); }

void pointtouch::rewardvideo() { engine::need(Videoobj->getComponent<video>()).pushAds(); }

static engine::Registrar reg([](engine::Registry& r) {
  r.add<continuescript>("continuescript")
      .field("countTime", &continuescript::countTime)
      .field("duration", &continuescript::duration)
      .field("circlecyan", &continuescript::circlecyan)
      .field("Videoobj", &continuescript::Videoobj)
      .field("x", &continuescript::x)
      .field("y", &continuescript::y)
      .field("xplus", &continuescript::xplus)
      .field("yplus", &continuescript::yplus)
      .field("colorx", &continuescript::colorx)
      .field("colory", &continuescript::colory)
      .field("colorz", &continuescript::colorz)
      .method("continueads", &continuescript::continueads);
  r.add<pointtouch>("pointtouch")
      .field("Videoobj", &pointtouch::Videoobj)
      .method("rewardvideo", &pointtouch::rewardvideo);
});

}  // namespace game
