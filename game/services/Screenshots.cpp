/*
 * Copies render targets or the screen into PNG files from buttons, start steps and frame steps.
 * The render-target tools read pixels into a bitmap, encode it and hand the bytes to the
 * platform's file writer, while the other two leave the whole job to the engine's capture call.
 * Every path is fixed, so a new picture goes to the same name as the one before.
 */
#include "game/services/Screenshots.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace game {

void renderpng::Trigger() {
  gameObject().setActive(false);
  CaptureToPNG();
}

void renderpng::CaptureToPNG() {
  const engine::RenderTexture& source = *target;
  // The picture lives only for this call; the read is clamped to it.
  engine::Bitmap picture(kSide, kSide, 4);
  source.readPixels(0, 0, source.width(), source.height(), picture, 0, 0);
  engine::Platform& p = engine().platform();
  p.writeFile(p.persistentDataPath() + "/tmp.png", engine::encodePng(picture));
}

void scsho2::onFrame() { savePng(); }

void scsho2::savePng() {
  const engine::RenderTexture& source = *RenderTextureRef;
  engine::Bitmap picture(source.width(), source.height(), 3);
  source.readPixels(0, 0, source.width(), source.height(), picture, 0, 0);
  std::vector<uint8_t> png = engine::encodePng(picture);
  // The raw pixels are released here, so that only the encoded bytes are held during the write.
  picture = engine::Bitmap();
  engine::Platform& p = engine().platform();
  p.writeFile(p.dataPath() + "/../SavedScreen.png", png);
}

void scsyo::onClicK() { engine::captureScreenshot(engine(), engine().platform().dataPath() + "screenshot.png"); }

void scho::onStart() { engine::captureScreenshot(engine(), "Screenshot.png"); }

void scho::onClick() {
  // With `a` starting at 0, press one gives 1 and captures nothing, and press two gives 2 and
  // captures.
  a += 1;
  if (a >= 2) engine::captureScreenshot(engine(), "Screenshot.png");
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<renderpng>("renderpng").field("target", &renderpng::target).method("Trigger", &renderpng::Trigger);
  r.add<scsho2>("scsho2").field("RenderTextureRef", &scsho2::RenderTextureRef);
  r.add<scsyo>("scsyo").method("onClicK", &scsyo::onClicK);
  r.add<scho>("scho").field("a", &scho::a).method("onClick", &scho::onClick);
});

}  // namespace game
