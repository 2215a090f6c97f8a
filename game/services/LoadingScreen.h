// The loading screen. `loading_canvas` shows the loading cube near the
// lower-right corner of the screen, in world space, from two screen corners
// that the camera of "Main Camera" turns into world points at depth 0 (an
// orthographic camera spreads them over its view). `nowloading.loading`
// swaps one canvas for another, e.g. the title screen for "NOW LOADING".
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class loading_canvas : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> text;  ///< never read
  engine::Handle<engine::Camera> _mainCamera;  ///< the camera of "Main Camera", set by the start step
  engine::Handle<engine::GameObject> cubeloading;  ///< the loading cube, shown and placed by the start step
  float cubewidthpos = 0;   ///< world x of the cube
  float cubeheightpos = 0;  ///< world y of the cube
  float textheightpos = 0;  ///< stored, never read
  float textwidthpos = 0;   ///< stored, never read

  /// Logs the two corners ("x, y"), then places the cube at
  /// (BR.x - BR.x / 7, BR.y + TL.y / 7, 0). Without "Main Camera" it stops
  /// before the first line; without the cube, after the four positions.
  void onStart() override;
  /// The world point of screen pixel (0, 0) at depth 0, y negated.
  engine::Vec3 getScreenTopLeft() const;
  /// The world point of screen pixel (width, height) at depth 0, y negated.
  engine::Vec3 getScreenBottomRight() const;
};

class nowloading : public engine::Behaviour {
 public:
  engine::Handle<engine::Canvas> canvas1;  ///< hidden by `loading`
  engine::Handle<engine::Canvas> canvas2;  ///< shown by `loading`

  void loading();
};

}  // namespace game
