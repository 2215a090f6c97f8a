// Small behaviours of the menu screens: arrows that switch panels, a panel
// copied under a canvas when its screen starts, a pulsing image, a fading-in
// image, and one that does nothing. The two effects count in frames at the
// 60 frames per second that the frame-rate holder sets.
#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace game {

/// Arrow buttons: each handler hides one panel, then shows another.
///
///   handler         hides    shows
///   onClickright1   panel1   panel2
///   onClickleft1    panel1   panel2
///   onClickright2   panel3   panel2
///   onClickleft2    panel2   panel1
///   onClickright3   panel3   panel4
///   onClickleft3    panel3   panel2
///
/// A missing panel to hide changes nothing; a missing panel to show leaves
/// the other one hidden.
class yazirushi : public engine::Behaviour {
 public:
  struct Arrow {
    const char* handler;
    int hides;  ///< 1 … 4
    int shows;  ///< 1 … 4
  };
  /// The six handlers, as registered.
  static const std::array<Arrow, 6>& arrows();

  engine::Handle<engine::GameObject> panel1, panel2, panel3, panel4;

  void turn(const Arrow& a);

 private:
  engine::Handle<engine::GameObject>& panel(int n);
};

/// At start, copies the template `panel1` (placed as the template is) and
/// puts the copy under `canvas`, keeping its local position, rotation and
/// scale: its top-level values become its values relative to the canvas.
/// Without a template nothing is made; without a canvas the copy stays at the
/// top level.
class canvasfirst : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> canvas;
  engine::Handle<engine::GameObject> panel1;
  void onStart() override;
};

/// Pulses `image` in light blue (118, 227, 255) between alpha 0.3 and just
/// under 1: 0.008 up or down per frame, a 175-frame cycle.
class play : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> image;
  void onFrame() override;

  float alpha() const { return alpha_; }
  /// 0 rising, 1 falling.
  float change() const { return change_; }

 private:
  float alpha_ = 0.3f;
  float change_ = 0;
};

/// Fades the image on its own object in as white, from 150/255 by 0.002 per
/// frame, with no upper bound (opaque from frame 206 on).
class hyousitouka : public engine::Behaviour {
 public:
  void onFrame() override;
  float alpha() const { return alpha_; }

 private:
  float alpha_ = 150.0f / 255.0f;
};

/// Does nothing.
class cash : public engine::Behaviour {
 public:
  void onStart() override {}
  void onFrame() override {}
};

}  // namespace game
