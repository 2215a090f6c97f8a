/*
 * Layout corrections for particular devices. One persistent behaviour records the screen size at
 * its start and adjusts the panel of each level scene as it loads, and two small ones set their
 * own object's scale on an iPad.
 */
#include "game/services/ScreenFitting.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {
const NotchedSize kNotchedSizes[] = {
    {828, 1792, false},  {1792, 828, false},  {1125, 2436, true},
    {2436, 1125, true},  {1242, 2688, false}, {2688, 1242, false},
};
}  // namespace

// Both sides must match exactly, which is why the table lists each size in both orientations. 1125
// x 2436 is found, 1125 x 2400 gives nullptr.
const NotchedSize* notchedSize(int width, int height) {
  for (const NotchedSize& s : kNotchedSizes)
    if (s.width == width && s.height == height) return &s;
  return nullptr;
}

bool onIpad(engine::Engine& e) { return e.platform().deviceModel().find("iPad") != std::string::npos; }

void size1::onStart() {
  engine::Engine& e = engine();
  e.dontDestroyOnLoad(gameObject());
  e.addSceneLoadedListener(*this, [this](const std::string& scene) { SceneLoaded(scene); });
  Width = e.platform().screenWidth();
  Height = e.platform().screenHeight();
  e.log().info(std::to_string(Width));
  e.log().info(std::to_string(Height));
}

void size1::SceneLoaded(const std::string& nextScene) {
  engine::Engine& e = engine();
  e.log().info(std::to_string(Width));
  e.log().info(std::to_string(Height));
  // A case-sensitive search anywhere in the name: "LEVEL3" passes, "Level3" does not.
  if (nextScene.find("LEVEL") == std::string::npos) return;
  const NotchedSize* fit = notchedSize(Width, Height);
  if (!fit) return;
  if (fit->iphonex) e.log().info("iphonex");
  engine::need(e.find("Canvas/Panel"), "no object \"Canvas/Panel\"").transform().setLocalScale({0.85f, 0.85f, 0});
  // The position is relative to the panel, which was just scaled to 0.85, so 125 amounts to 106.25
  // in the canvas's units.
  engine::need(e.find("Canvas/Panel/header"), "no object \"Canvas/Panel/header\"")
      .transform()
      .setLocalPosition({0, 125, 0});
}

void size::onStart() {
  if (onIpad(engine())) transform().setLocalScale({1.5f, 1.5f, 1.5f});
}

// Sets the scale outright, so on an iPad it replaces whatever the scene gave the object.
void ipad::onStart() {
  if (onIpad(engine())) transform().setLocalScale({1, 1, 1});
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<size1>("size1").field("Width", &size1::Width).field("Height", &size1::Height);
  r.add<size>("size");
  r.add<ipad>("ipad");
});

}  // namespace game
