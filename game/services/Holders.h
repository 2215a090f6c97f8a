// Small holders that keep their objects alive across scene loads: the
// frame-rate holder `framerate` (60 frames per second for the whole run, set
// as it is created), `dontdestroy`, and the clear-point read-out `aaaaaa`,
// which shows the stored clear points ("clearpoint", 1 when absent) in its
// text every frame. `NewBehaviourScript` is empty.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class framerate : public engine::Behaviour {
 public:
  static constexpr int kFramesPerSecond = 60;
  void onCreate() override;
};

class dontdestroy : public engine::Behaviour {
 public:
  void onStart() override;
};

class aaaaaa : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> cleartext;  ///< shows the clear points; best kept as a child, so it survives too
  int clearpoint = 0;                      ///< the value last read

  void onStart() override;
  void onFrame() override;
};

class NewBehaviourScript : public engine::Behaviour {};

}  // namespace game
