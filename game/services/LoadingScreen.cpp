/*
 * The start step finds the camera, derives two world corners from it and puts the cube a seventh
 * of the way in from the lower right. The camera must be set first, since both corner methods go
 * through it.
 */
#include "game/services/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {
// Mirrors the point about world y = 0, which swaps the bottom and top edges of the view. The
// result is a true corner only if the camera is centred on y = 0.
engine::Vec3 negatedY(engine::Vec3 p) { return {p.x, -p.y, p.z}; }
std::string pointText(engine::Vec3 p) { return engine::floatText(p.x) + ", " + engine::floatText(p.y); }
}  // namespace

engine::Vec3 loading_canvas::getScreenTopLeft() const {
  return negatedY(_mainCamera->screenToWorldPoint({0, 0, 0}));
}

engine::Vec3 loading_canvas::getScreenBottomRight() const {
  const engine::Platform& p = engine().platform();
  return negatedY(_mainCamera->screenToWorldPoint(
      {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight()), 0}));
}

void loading_canvas::onStart() {
  engine::Engine& e = engine();
  engine::GameObject* camera = e.find("Main Camera");
  _mainCamera = camera ? camera->getComponent<engine::Camera>() : nullptr;
  e.log().info(pointText(getScreenTopLeft()));
  e.log().info(pointText(getScreenBottomRight()));
  // Only the top's y is divided by 7. With corners (-2.8, 5) and (2.8, -5), y is -5 + 5/7, about
  // -4.29, and x is 2.8 - 0.4 = 2.4.
  cubeheightpos = getScreenBottomRight().y + getScreenTopLeft().y / 7;
  cubewidthpos = getScreenBottomRight().x - getScreenBottomRight().x / 7;
  textheightpos = getScreenBottomRight().y;
  textwidthpos = getScreenBottomRight().x * 0.5f;
  cubeloading->setActive(true);
  cubeloading->transform().setPosition({cubewidthpos, cubeheightpos, 0});
}

// Switches the whole objects that carry the canvases, not just the canvas components.
void nowloading::loading() {
  canvas1->gameObject().setActive(false);
  canvas2->gameObject().setActive(true);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<loading_canvas>("loading_canvas")
      .field("text", &loading_canvas::text)
      .field("_mainCamera", &loading_canvas::_mainCamera)
      .field("cubeloading", &loading_canvas::cubeloading)
      .field("cubewidthpos", &loading_canvas::cubewidthpos)
      .field("cubeheightpos", &loading_canvas::cubeheightpos)
      .field("textheightpos", &loading_canvas::textheightpos)
      .field("textwidthpos", &loading_canvas::textwidthpos);
  r.add<nowloading>("nowloading")
      .field("canvas1", &nowloading::canvas1)
      .field("canvas2", &nowloading::canvas2)
      .method("loading", &nowloading::loading);
});

}  // namespace game
