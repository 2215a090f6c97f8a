/*
 * Covers the game with a placeholder while the ad network reports a full-screen ad, and turns
 * pointer changes into answers to that network. Each pointer change goes through one fork: to the
 * overlay's buttons while an ad shows, otherwise to the engine's input. Drawing and hit testing
 * take their rectangles from the same two functions, so what is painted is what can be pressed.
 */
#include "app/desktop/AdOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdk/Services.h"

namespace topple {

using engine::UiRect;
using engine::sdk::AdShowing;

namespace {
// Scale from a 720 × 1280 layout to the window; the smaller ratio wins, so a 1440 × 1280 window
// gives 1, not 2.
float unit(int w, int h) { return std::min(w / 720.0f, h / 1280.0f); }
}  // namespace

bool AdOverlay::showing(engine::Engine& engine) const {
  return engine::sdk::adNetwork(engine).showing() != AdShowing::None;
}

UiRect AdOverlay::closeButton(int w, int h, bool video) {
  float u = unit(w, h);
  float cx = w / 2.0f, y = h * 0.22f;
  if (!video) return {cx - 160 * u, y - 50 * u, cx + 160 * u, y + 50 * u};
  // A video's "Close" sits 130 units lower, under "Watch to the end". At 720 × 1280 the watch
  // button spans y 231.6 to 331.6 and this one 101.6 to 201.6, so they never overlap.
  return {cx - 160 * u, y - 50 * u - 130 * u, cx + 160 * u, y + 50 * u - 130 * u};
}

UiRect AdOverlay::watchButton(int w, int h) {
  float u = unit(w, h);
  float cx = w / 2.0f, y = h * 0.22f;
  return {cx - 220 * u, y - 50 * u, cx + 220 * u, y + 50 * u};
}

void AdOverlay::handle(engine::Engine& engine, const PointerChange& c, int w, int h) {
  auto& ads = engine::sdk::adNetwork(engine);
  AdShowing s = ads.showing();
  if (s == AdShowing::None) {
    pressed_ = 0;
    return;
  }
  bool video = s == AdShowing::RewardedVideo;
  engine::Vec2 p{c.x, c.y};
  auto under = [&]() -> int {
    if (closeButton(w, h, video).contains(p)) return 1;
    if (video && watchButton(w, h).contains(p)) return 2;
    return 0;
  };
  if (c.kind == PointerChange::Down) pressed_ = under();
  if (c.kind != PointerChange::Up) return;
  int hit = under();
  // Press and release must land on the same button: pressing "Close" and letting go elsewhere does
  // nothing.
  if (hit != 0 && hit == pressed_) {
    if (!video) ads.closeInterstitial();
    else ads.finishVideo(hit == 2);
  }
  pressed_ = 0;
}

void AdOverlay::route(engine::Engine& engine, const PointerChange& c, int w, int h) {
  if (showing(engine))
    handle(engine, c, w, h);
  else
    PointerFeed::deliver(c, engine.input());
}

void AdOverlay::draw(engine::Engine& engine, engine::gl::GlRenderer& r, int w, int h) {
  AdShowing s = engine::sdk::adNetwork(engine).showing();
  if (s == AdShowing::None) return;
  bool video = s == AdShowing::RewardedVideo;
  float u = unit(w, h);
  auto& p = r.painter();
  r.beginOverlay();
  // Opaque and painted first, so the finished game frame is hidden and everything after it lies on
  // top.
  p.fill({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.08f, 0.09f, 0.12f, 1});
  UiRect frame{w * 0.08f, h * 0.36f, w * 0.92f, h * 0.84f};
  p.fill(frame, {0.2f, 0.22f, 0.28f, 1});
  engine::Color white{1, 1, 1, 1}, grey{0.7f, 0.72f, 0.78f, 1};
  p.text(r.font(), video ? "Rewarded video" : "Advertisement", {frame.x0, frame.y1 - 160 * u, frame.x1, frame.y1 - 40 * u},
         56 * u, white, engine::gl::TextAlign::Center);
  p.text(r.font(), "A placeholder for the ad network", {frame.x0, frame.y0, frame.x1, frame.y1 - 160 * u}, 32 * u, grey,
         engine::gl::TextAlign::Center);
  auto button = [&](const UiRect& b, const char* label, engine::Color c) {
    p.sprite(b, r.textures().get(engine, "UI/button"), c, 36, u);
    p.text(r.font(), label, b, 36 * u, {0.1f, 0.1f, 0.12f, 1}, engine::gl::TextAlign::Center);
  };
  if (video) button(watchButton(w, h), "Watch to the end", {0.55f, 0.9f, 0.55f, 1});
  button(closeButton(w, h, video), "Close", {0.92f, 0.92f, 0.95f, 1});
  r.endOverlay();
}

}  // namespace topple
