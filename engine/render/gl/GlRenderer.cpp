/*
 * Draws a whole frame: first the cameras that own a render texture, then the main scene to the
 * window, then the UI on top, and last any screen captures that were asked for. Offscreen images
 * are drawn into cached GL targets and copied back into the render texture's bitmap. Two sizes run
 * side by side: screen points lay out the UI, while framebuffer pixels size the scene and screen
 * reads. init() must succeed, with a current GL context, before render().
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine::gl {

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  for (auto& [_, t] : targets_) freeTarget(t);
}

bool GlRenderer::init(std::string& error) {
  textures_.init();
  if (!scene_.init(error)) return false;
  if (!painter_.init(error)) return false;
  // The result is ignored on purpose: a missing font does not make init() fail.
  font_.load(GlFont::kDefaultFile);  // without it text is left out, with one log line
  return true;
}

void GlRenderer::setFramebufferSize(int width, int height) {
  fbW_ = std::max(width, 1);
  fbH_ = std::max(height, 1);
}

void GlRenderer::freeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Zeroing the ids makes a second call harmless and lets targetFor() refill the entry.
  t = {};
}

GlRenderer::Target& GlRenderer::targetFor(RenderTexture& rt) {
  Target& t = targets_[rt.slot()];
  // The slot alone is not enough: the entry is reused only for the same object at the same size,
  // and otherwise rebuilt.
  if (t.owner.get() == &rt && t.width == rt.width() && t.height == rt.height()) return t;
  freeTarget(t);
  t.owner = &rt;
  t.width = rt.width();
  t.height = rt.height();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

void GlRenderer::drawRenderTextures(Engine& engine) {
  for (GameObject* o : engine.ordered()) {
    if (!o->activeInHierarchy()) continue;
    auto* rt = o->getComponent<RenderTexture>();
    auto* cam = o->getComponent<Camera>();
    // Only an active object with both a camera and a render texture is drawn offscreen.
    if (!rt || !cam) continue;
    Target& t = targetFor(*rt);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    scene_.draw(engine, cam, t.width, t.height, textures_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes width * height * 4 bytes without row padding, so the bitmap must be RGBA and have the
    // target's size.
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rt->pixels().bytes().data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Forget the targets of render textures that are gone.
  for (auto it = targets_.begin(); it != targets_.end();) {
    // Erasing the entry alone would leak its GL objects, so they are freed first.
    if (!it->second.owner.get()) {
      freeTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::drawUi(Engine& engine) {
  // Without the UI system no canvas ever entered the world: nothing to draw.
  static const UiLayout kNoUi;
  UiSystem* ui = engine.system<UiSystem>();
  const UiLayout& layout = ui ? ui->layoutFor(screenW_, screenH_) : kNoUi;
  GameObject* pressed = ui ? ui->pressedButton() : nullptr;
  painter_.begin(screenW_, screenH_, fbW_, fbH_);
  for (const UiNode& n : layout.nodes()) {
    const GameObject& o = *n.object;
    const Image* img = o.getComponent<Image>();
    const Text* txt = o.getComponent<Text>();
    if (!img && !txt) continue;
    // A node without a clip is marked by an x0 of -1e30 or below.
    bool clipped = n.clip.x0 > -1e30f;
    painter_.setClip(clipped ? &n.clip : nullptr);
    if (img) {
      Color c = img->color;
      // A held button's image is darkened but keeps its alpha: (1, 0.5, 0) becomes (0.78, 0.39,
      // 0).
      if (pressed == &o) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
      const GlTexture& tex = textures_.get(engine, img->sprite.path);
      // Mirrored nodes have a negative scale; the absolute value keeps border and text sizes
      // positive.
      painter_.sprite(n.rect, tex, c, img->border, std::fabs(n.scale.x));
    }
    if (txt) {
      if (!font_.loaded()) {
        if (!fontWarned_)
          ModuleLog(engine.log(), "render").warning(std::string("missing font '") + GlFont::kDefaultFile + "': texts are not drawn");
        fontWarned_ = true;
        continue;
      }
      // Alignments other than "left" and "right" are centred.
      TextAlign a = txt->alignment == "left" ? TextAlign::Left
                    : txt->alignment == "right" ? TextAlign::Right
                                                : TextAlign::Center;
      painter_.text(font_, txt->text, n.rect, static_cast<float>(txt->fontSize) * std::fabs(n.scale.y), txt->color, a);
    }
  }
  painter_.end();
}

void GlRenderer::render(Engine& engine) {
  screenW_ = std::max(engine.platform().screenWidth(), 1);
  screenH_ = std::max(engine.platform().screenHeight(), 1);
  renderSystem(engine).attachRenderer(this);
  drawRenderTextures(engine);
  const Camera* cam = mainCamera(engine);
  // Without a main camera, the first active one in engine order that has no render texture is
  // used. If there is none, cam stays null and the scene is still drawn with it.
  if (!cam) {
    for (GameObject* o : engine.ordered())
      if (o->activeInHierarchy())
        if (auto* c = o->getComponent<Camera>(); c && !o->getComponent<RenderTexture>()) {
          cam = c;
          break;
        }
  }
  scene_.draw(engine, cam, fbW_, fbH_, textures_);
  drawUi(engine);
  RenderSystem& rs = renderSystem(engine);
  // Captures are taken after the UI is drawn, so they include it.
  std::vector<std::string> files = rs.takeCaptures();
  if (!files.empty()) {
    Bitmap screen;
    if (readScreen(screen)) rs.writeCaptures(files, screen);
  }
}

bool GlRenderer::readScreen(Bitmap& out) {
  Bitmap b(fbW_, fbH_, 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The frame is still in the back buffer here, so it has to be read before the buffers are
  // swapped.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fbW_, fbH_, GL_RGBA, GL_UNSIGNED_BYTE, b.bytes().data());
  if (glGetError() != GL_NO_ERROR) return false;
  // The caller's bitmap is replaced only on success.
  out = std::move(b);
  return true;
}

// Overlay quads use the screen size stored by the last render() and appear once endOverlay()
// flushes them.
void GlRenderer::beginOverlay() { painter_.begin(screenW_, screenH_, fbW_, fbH_); }
void GlRenderer::endOverlay() { painter_.end(); }

}  // namespace engine::gl
