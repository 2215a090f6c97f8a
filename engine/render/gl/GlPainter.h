// Draws 2D quads over the screen in screen points (y up from the bottom-left):
// filled and textured rectangles, sliced sprites and text, batched by texture
// and clip rectangle. Used for the UI and the desktop's ad placeholders.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/ui/UiTypes.h"

namespace engine::gl {

enum class TextAlign { Left, Center, Right };

class GlPainter {
 public:
  GlPainter() = default;
  ~GlPainter();
  GlPainter(const GlPainter&) = delete;
  GlPainter& operator=(const GlPainter&) = delete;

  bool init(std::string& error);
  /// Starts drawing on a screen of `w` × `h` points shown in `fbW` × `fbH` pixels.
  void begin(int w, int h, int fbW, int fbH);
  /// Everything drawn from now on is cut to `clip` (screen points); nullptr: no cut.
  void setClip(const UiRect* clip);
  void fill(const UiRect& r, Color c);
  /// `texture` over `r`; with border > 0 sliced: corners of `border` texture
  /// pixels drawn `border * borderScale` points wide.
  void sprite(const UiRect& r, const GlTexture& texture, Color c, float border = 0, float borderScale = 1);
  /// Text wrapped at the rectangle's width and centred on it vertically.
  void text(GlFont& font, const std::string& text, const UiRect& r, float pixelSize, Color c, TextAlign align);
  /// Draws what is batched.
  void end();

 private:
  struct Vertex {
    float x, y, s, t, r, g, b, a;
  };
  void quad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1, GLuint tex, Color c);
  void flush();

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> verts_;
  GLuint tex_ = 0;
  GlTexture white_;
  int w_ = 1, h_ = 1, fbW_ = 1, fbH_ = 1;
  bool clipOn_ = false;
  UiRect clip_;
};

}  // namespace engine::gl
