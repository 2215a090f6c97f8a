// The OpenGL renderer of the desktop build: each frame it draws the cameras
// that have a render texture into it (and reads it back for behaviours), then
// the main camera's view, the UI canvases and, after them, whatever the
// front-end paints over (the ad placeholders); then it writes the screen
// captures asked for in that frame. Needs a current GL 3.3 context (GlWindow).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlPainter.h"
#include "engine/render/gl/GlScene.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {
class RenderTexture;
}

namespace engine::gl {

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

  /// Builds the shaders, meshes and textures and loads the font; needs the
  /// current GL context (the constructor makes no GL objects). False with
  /// `error` set on failure.
  bool init(std::string& error);
  /// The size of the framebuffer drawn into, in pixels (the drawable size).
  void setFramebufferSize(int width, int height);

  /// Draws the frame; the screen captures asked for are written at the end.
  void render(Engine& engine) override;
  /// Reads the default framebuffer as drawn so far.
  bool readScreen(Bitmap& out) override;

  /// Drawing over the finished frame (call between render() and the swap).
  GlPainter& painter() { return painter_; }
  GlFont& font() { return font_; }
  GlTextures& textures() { return textures_; }
  /// Starts and ends painting over the screen of the last render().
  void beginOverlay();
  void endOverlay();

 private:
  struct Target {
    Handle<RenderTexture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  void drawUi(Engine& engine);
  void drawRenderTextures(Engine& engine);
  Target& targetFor(RenderTexture& rt);
  void freeTarget(Target& t);

  GlScene scene_;
  GlPainter painter_;
  GlFont font_;
  GlTextures textures_;
  std::map<uint32_t, Target> targets_;  // by the render texture's slot
  int fbW_ = 1, fbH_ = 1, screenW_ = 1, screenH_ = 1;
  bool fontWarned_ = false;
};

}  // namespace engine::gl
