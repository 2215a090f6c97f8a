// A render texture: a picture of `width` × `height` pixels that the camera on
// the same object draws into instead of the screen (in the desktop build).
// Behaviours read it back with readPixels; headless runs draw nothing, so
// there it holds what was last written to pixels() (transparent black at first).
//
// Scene file: {"type": "RenderTexture", "width": 512, "height": 256}
// Behaviour fields refer to it like any component: {"ref": <id of its object>}.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct RenderTextureSettings {
  int width = 1;  ///< pixels, 1 to 4096
  int height = 1;
};

class RenderTexture : public Component {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height) { resize(width, height); }
  explicit RenderTexture(const RenderTextureSettings& s) : RenderTexture(s.width, s.height) {}
  /// What a scene file sets, and a copy takes (not the content).
  RenderTextureSettings settings() const { return {width(), height()}; }

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  /// Sets the size (1 to 4096 on each side); the content becomes transparent black.
  void resize(int width, int height);

  /// The content, RGBA, bottom row first; the renderer writes it after each drawn frame.
  Bitmap& pixels() { return pixels_; }
  const Bitmap& pixels() const { return pixels_; }
  /// Copies the rectangle (x, y, w, h) of the content, from the bottom-left,
  /// to (dx, dy) of `into`; the parts outside either picture are left out.
  void readPixels(int x, int y, int w, int h, Bitmap& into, int dx, int dy) const {
    into.blit(pixels_, x, y, w, h, dx, dy);
  }

  std::string typeName() const override { return "RenderTexture"; }
  std::unique_ptr<Component> clone() const override;
  void dump(nlohmann::json& entry) const override;

 private:
  Bitmap pixels_{1, 1, 4};
};

}  // namespace engine
