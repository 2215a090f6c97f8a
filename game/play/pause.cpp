#include "game/play/pause.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/play/ObservationCamera.h"

namespace game {

void pause::onStart() {
  pau = &engine::need(gameObject().findChild("PauseCanvas"));
  scorecameraobj = engine().find("scorecamera");
  CameraAxis = engine().find("CameraAxis");
}

void pause::onPause() {
  // A camera switch-on still pending from a recent close must not turn the
  // camera on while the menu is open.
  cancelInvoke("DelayMethod");
  pau->setActive(true);
  scorecameraobj->setActive(false);
  ObservationCamera& orbit = engine::need(CameraAxis->getComponent<ObservationCamera>());
  orbit.setEnabled(false);
  orbit.pauseon();
  pauseon = 1;
}

void pause::offPause() {
  invoke("DelayMethod", kCameraBackDelay);
  // Closing always hides the menu, also when the launcher's object is missing.
  if (engine::GameObject* launcher = scorecameraobj.get()) launcher->setActive(true);
  if (engine::GameObject* screen = pau.get()) screen->setActive(false);
  pauseon = 0;
}

void pause::DelayMethod() { engine::need(CameraAxis->getComponent<ObservationCamera>()).setEnabled(true); }

namespace {
engine::Registrar reg([](engine::Registry& r) {
  r.add<pause>("pause")
      .field("pau", &pause::pau)
      .field("scorecameraobj", &pause::scorecameraobj)
      .field("CameraAxis", &pause::CameraAxis)
      .field("skinpoint", &pause::skinpoint)
      .field("pauseon", &pause::pauseon)
      .method("onPause", &pause::onPause)
      .method("offPause", &pause::offPause)
      .method("DelayMethod", &pause::DelayMethod);
  r.add<pausecanvason>("pausecanvason");
});
}  // namespace

}  // namespace game
