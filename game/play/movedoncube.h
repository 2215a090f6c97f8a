// The rider: a body that travels with a moving platform (an object tagged
// "movecube") by being its child while the two touch. Any contact end, with
// whatever body, detaches it to the top level; the next contact stay with
// the platform makes it a child again. World pose and scale are kept both ways.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class movedoncube : public engine::Behaviour {
 public:
  static constexpr const char* kPlatformTag = "movecube";

  void onContactStay(const engine::Collision& c) override;
  void onContactEnd(const engine::Collision& c) override;
};

}  // namespace game
