/*
 * Drives panel switching and simple per-frame image effects for menus. The arrow table is the
 * single source for both the handler names and the panels they switch: the registrar binds each
 * row to turn. The two effects keep their alpha in a member and write the whole colour on every
 * frame, so a colour set elsewhere is overwritten.
 */
#include "game/progress/MenuEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

const std::array<yazirushi::Arrow, 6>& yazirushi::arrows() {
  static const std::array<Arrow, 6> table{{
      {"onClickright1", 1, 2},
      {"onClickleft1", 1, 2},
      {"onClickright2", 3, 2},
      {"onClickleft2", 2, 1},
      {"onClickright3", 3, 4},
      {"onClickleft3", 3, 2},
  }};
  return table;
}

// Any number other than 1, 2 or 3 selects panel4.
engine::Handle<engine::GameObject>& yazirushi::panel(int n) {
  switch (n) {
    case 1: return panel1;
    case 2: return panel2;
    case 3: return panel3;
    default: return panel4;
  }
}

void yazirushi::turn(const Arrow& a) {
  panel(a.hides)->setActive(false);
  panel(a.shows)->setActive(true);
}

void canvasfirst::onStart() {
  engine::GameObject* copy = engine().instantiate(*panel1);
  copy->setParent(&*canvas, false);
}

void play::onFrame() {
  // Two tests one after the other: the frame in which the alpha passes 1
  // also takes it back down.
  const float r = 118.0f / 255.0f, g = 227.0f / 255.0f;
  if (change_ == 0) {
    alpha_ += 0.008f;
    image->color = {r, g, 1, alpha_};
    if (alpha_ >= 1) change_ = 1;
  }
  // From 0.3, the 88th rise gives 1.004, and this test lowers it to 0.996 in the same frame. At
  // the bottom the turn waits for the next frame, as the rising test has already passed.
  if (change_ == 1) {
    alpha_ -= 0.008f;
    image->color = {r, g, 1, alpha_};
    if (alpha_ <= 0.3f) change_ = 0;
  }
}

void hyousitouka::onFrame() {
  alpha_ += 0.002f;
  need(gameObject().getComponent<engine::Image>()).color = {1, 1, 1, alpha_};
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto arrows = r.add<yazirushi>("yazirushi");
  arrows.field("panel1", &yazirushi::panel1)
      .field("panel2", &yazirushi::panel2)
      .field("panel3", &yazirushi::panel3)
      .field("panel4", &yazirushi::panel4);
  // The handlers hold references to table rows, which stay valid because the table is a static
  // local.
  for (const yazirushi::Arrow& a : yazirushi::arrows())
    arrows.method(a.handler, std::function<void(yazirushi&)>([&a](yazirushi& y) { y.turn(a); }));

  r.add<canvasfirst>("canvasfirst").field("canvas", &canvasfirst::canvas).field("panel1", &canvasfirst::panel1);
  r.add<play>("play").field("image", &play::image);
  r.add<hyousitouka>("hyousitouka");
  r.add<cash>("cash");
});

}  // namespace
}  // namespace game
