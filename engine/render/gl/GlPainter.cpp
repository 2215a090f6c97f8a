/*
 * Collects coloured, textured quads as triangles on the CPU and sends them to GL in as few draw
 * calls as their order allows. Filled rectangles, sprites and glyphs all end up in quad(), which
 * appends to one vertex list; a change of texture or clip rectangle flushes that list first, so
 * painting order is kept. After a successful init(), drawing goes between begin(), which sets the
 * screen size and GL state, and end(), which sends the last batch.
 */
#include "engine/render/gl/GlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"

namespace engine::gl {

namespace {

// Maps screen points to clip space, with y already upward as GL expects: on a screen 800 wide, x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// NaN and infinite channels become 0, so a colour with a non-finite alpha draws nothing.
Color clamped(Color c) {
  auto k = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); };
  return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

}  // namespace

GlPainter::~GlPainter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_.id) glDeleteTextures(1, &white_.id);
}

bool GlPainter::init(std::string& error) {
  if (!program_.build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // The buffer must be bound before the attribute pointers are set, because the vertex array
  // records the buffer bound at that moment. The offsets below follow the field order of Vertex:
  // position, texture coordinates, colour.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // One white pixel lets fill() use the same shader as sprites, since white times the vertex
  // colour is that colour.
  Bitmap w(1, 1, 4);
  w.fill({1, 1, 1, 1});
  GlTextures::upload(white_, w, false);
  return true;
}

void GlPainter::begin(int w, int h, int fbW, int fbH) {
  // The sizes are divisors in setClip() and the vertex shader, so none may be 0.
  w_ = std::max(w, 1);
  h_ = std::max(h, 1);
  fbW_ = std::max(fbW, 1);
  fbH_ = std::max(fbH, 1);
  verts_.clear();
  tex_ = 0;
  clipOn_ = false;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlPainter::setClip(const UiRect* clip) {
  bool on = clip != nullptr;
  if (on == clipOn_ && (!on || (clip->x0 == clip_.x0 && clip->y0 == clip_.y0 && clip->x1 == clip_.x1 &&
                                clip->y1 == clip_.y1)))
    return;
  // Quads already batched belong to the old clip and must be drawn before the scissor changes.
  flush();
  clipOn_ = on;
  if (!on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  clip_ = *clip;
  float sx = static_cast<float>(fbW_) / w_, sy = static_cast<float>(fbH_) / h_;
  // Clamping before rounding keeps huge clip coordinates within what a GLint can hold. The scissor
  // works in framebuffer pixels: with 400 points shown in 800 pixels, x = 10 becomes 20.
  auto px = [](float v, float lo, float hi) { return static_cast<GLint>(std::lround(std::clamp(v, lo, hi))); };
  GLint x0 = px(clip->x0 * sx, 0, static_cast<float>(fbW_)), y0 = px(clip->y0 * sy, 0, static_cast<float>(fbH_));
  GLint x1 = px(clip->x1 * sx, 0, static_cast<float>(fbW_)), y1 = px(clip->y1 * sy, 0, static_cast<float>(fbH_));
  glEnable(GL_SCISSOR_TEST);
  // An inverted rectangle gets size 0 and hides everything, as GL rejects negative sizes.
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlPainter::quad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1, GLuint tex,
                     Color c) {
  if (tex != tex_) {
    // One batch has one texture, so the waiting quads are drawn with the old one before tex_
    // changes.
    flush();
    tex_ = tex;
  }
  c = clamped(c);
  if (c.a <= 0) return;
  Vertex a{x0, y0, s0, t0, c.r, c.g, c.b, c.a}, b{x1, y0, s1, t0, c.r, c.g, c.b, c.a};
  Vertex d{x1, y1, s1, t1, c.r, c.g, c.b, c.a}, e{x0, y1, s0, t1, c.r, c.g, c.b, c.a};
  verts_.insert(verts_.end(), {a, b, d, a, d, e});
}

void GlPainter::fill(const UiRect& r, Color c) { quad(r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, white_.id, c); }

void GlPainter::sprite(const UiRect& r, const GlTexture& t, Color c, float border, float borderScale) {
  if (border <= 0 || t.width < 3 || t.height < 3) {
    quad(r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, t.id, c);
    return;
  }
  // Nine slices: the corners keep their size, edges and middle stretch.
  float bx = std::min(border, t.width / 2.0f), by = std::min(border, t.height / 2.0f);
  // The corners shrink when the rectangle is too small for them. A border of 10 at scale 2 is 20
  // points wide, but in a rectangle 30 wide it becomes 15; the middle column is then empty and the
  // loop skips it.
  float dx = std::min(bx * borderScale, r.width() / 2), dy = std::min(by * borderScale, r.height() / 2);
  float xs[4] = {r.x0, r.x0 + dx, r.x1 - dx, r.x1};
  float ys[4] = {r.y0, r.y0 + dy, r.y1 - dy, r.y1};
  float ss[4] = {0, bx / t.width, 1 - bx / t.width, 1};
  float ts[4] = {0, by / t.height, 1 - by / t.height, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        quad(xs[i], ys[j], xs[i + 1], ys[j + 1], ss[i], ts[j], ss[i + 1], ts[j + 1], t.id, c);
}

void GlPainter::text(GlFont& font, const std::string& text, const UiRect& r, float pixelSize, Color c,
                     TextAlign align) {
  if (text.empty() || pixelSize < 1) return;
  const GlFont::Face* face = font.face(pixelSize);
  if (!face) return;
  // The face may be baked at a rounded size: scale its metrics to the asked one.
  float k = pixelSize / std::max(4.0f, std::round(std::clamp(pixelSize, 4.0f, 256.0f)));
  std::vector<uint32_t> cps = decodeUtf8(text);
  // Greedy word wrap at the rectangle's width; '\n' breaks a line.
  std::vector<std::vector<uint32_t>> lines(1);
  float width = r.width();
  float lineWidth = 0;
  size_t lastSpace = std::string::npos;
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      lines.emplace_back();
      lineWidth = 0;
      lastSpace = std::string::npos;
      continue;
    }
    float adv = font.advance(*face, cp) * k;
    auto& line = lines.back();
    // A line takes at least one character even if that is too wide, and a width of 0 or less turns
    // wrapping off.
    if (lineWidth + adv > width && !line.empty() && width > 0) {
      if (cp == ' ') {
        lines.emplace_back();
        lineWidth = 0;
        lastSpace = std::string::npos;
        continue;
      }
      // Moves the unfinished word to a new line and drops the space before it. With advances of 10
      // and width 50, "ab cde" overflows at 'e': the line is cut to "ab", "cd" starts the next at
      // width 20, and 'e' follows.
      if (lastSpace != std::string::npos) {
        std::vector<uint32_t> rest(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
        line.resize(lastSpace);
        lines.push_back(rest);
      } else {
        lines.emplace_back();
      }
      lineWidth = 0;
      for (uint32_t q : lines.back()) lineWidth += font.advance(*face, q) * k;
      lastSpace = std::string::npos;
    }
    if (cp == ' ') lastSpace = lines.back().size();
    lines.back().push_back(cp);
    lineWidth += adv;
  }
  float lh = font.lineHeight(*face) * k;
  float total = lh * static_cast<float>(lines.size());
  float top = r.center().y + total / 2;
  GLuint tex = font.texture(*face);
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float w = 0;
    for (uint32_t cp : line) w += font.advance(*face, cp) * k;
    float x = align == TextAlign::Left ? r.x0 : align == TextAlign::Right ? r.x1 - w : r.center().x - w / 2;
    float baseline = top - lh * static_cast<float>(li) - font.ascent(*face) * k;
    // The pen runs in baked pixels from 0; k scales each quad once when it is placed.
    float pen = 0;
    for (uint32_t cp : line) {
      GlyphQuad q = font.glyph(*face, cp, pen, 0);
      quad(x + q.x0 * k, baseline + q.y0 * k, x + q.x1 * k, baseline + q.y1 * k, q.s0, q.t0, q.s1, q.t1, tex, c);
    }
  }
}

void GlPainter::flush() {
  if (verts_.empty()) return;
  program_.use();
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(w_), static_cast<float>(h_));
  glUniform1i(program_.uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
  glBindVertexArray(0);
  verts_.clear();
}

void GlPainter::end() {
  flush();
  // The scissor would also cut later clears and draws outside the painter.
  glDisable(GL_SCISSOR_TEST);
  clipOn_ = false;
}

}  // namespace engine::gl
