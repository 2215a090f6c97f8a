// The desktop's stand-in for full-screen ads: while the ad network shows an
// interstitial or a rewarded video, a full-screen placeholder covers the game
// and takes the pointer. An interstitial offers "Close"; a video offers
// "Watch to the end" (the reward is earned) and "Close" (closed early).
#pragma once
#include "app/desktop/PointerFeed.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Engine;
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace topple {

class AdOverlay {
 public:
  /// True while a full-screen ad is on screen.
  bool showing(engine::Engine& engine) const;
  /// Takes a pointer change while showing; a press and release on a button acts on the ad network.
  void handle(engine::Engine& engine, const PointerChange& change, int w, int h);
  /// Where every pointer change goes, from the mouse, a finger or a script:
  /// to the placeholder while an ad shows (the game sees nothing of it), else
  /// to the engine's input.
  void route(engine::Engine& engine, const PointerChange& change, int w, int h);
  /// Paints the placeholder over the finished frame.
  void draw(engine::Engine& engine, engine::gl::GlRenderer& renderer, int w, int h);

  /// The buttons' rectangles on a `w` × `h` screen (points, y up).
  static engine::UiRect closeButton(int w, int h, bool video);
  static engine::UiRect watchButton(int w, int h);

 private:
  int pressed_ = 0;  // 0 none, 1 close, 2 watch
};

}  // namespace topple
