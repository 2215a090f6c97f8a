// The ball launcher on the object "scorecamera": quick taps throw balls, the
// ball count is kept and shown, and 2000 ms after the count reaches 0 the
// stage controller on `collider` receives the message "tamazero".
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

class video;

class scorecamera : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> scoreText;
  int initialscore = 0;
  int score = 0;
  engine::Handle<engine::GameObject> collider;
  int starttime = 0;
  int now = 0;
  int duration = 0;
  int timefirst = 0;
  int load = 0;
  int touchdowntime = 0;
  int touchuptime = 0;
  engine::Handle<engine::GameObject> Videoobj;
  engine::Handle<engine::Text> Text1;
  engine::Handle<engine::GameObject> ball;

  void onStart() override;
  void onFrame() override;

  /// Shows `score` in `scoreText` as a decimal number.
  void showScore();
};

}  // namespace game
