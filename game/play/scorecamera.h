// The ball launcher on the object "scorecamera": quick taps throw balls, the
// ball count is kept and shown, and 2000 ms after the count reaches 0 the
// stage controller on `collider` receives the message "tamazero".
#pragma once
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/services/video.h"

namespace game {

class scorecamera : public engine::Behaviour {
 public:
  static constexpr uint32_t kTapWindowMs = 150;  ///< longest press that still throws
  static constexpr uint32_t kZeroBallDelayMs = 2000;
  static constexpr float kThrowSpeed = 40.0f;  ///< units per second along the tap's ray

  engine::Handle<engine::Camera> camera;  ///< read by nothing
  engine::Handle<engine::Text> scoreText;
  int initialscore = 0;
  int score = 0;
  engine::Handle<engine::GameObject> collider;
  int starttime = 0;
  int now = 0;
  int duration = 0;
  int timefirst = 0;
  engine::AudioClip audioClip1;  ///< the throw sound
  engine::AudioClip audioClip2, audioClip3;  // played by nothing
  engine::Handle<engine::AudioSource> audioSource;
  int load = 0;
  int touchdowntime = 0;
  int touchuptime = 0;
  engine::Handle<engine::GameObject> Videoobj;
  engine::Handle<video> VO;  ///< the rewarded-video manager on `Videoobj`
  engine::Handle<engine::Text> Text1;
  float speed = 0;  ///< throw speed in units per second, set by the start step
  engine::Handle<engine::GameObject> ball;

  void onStart() override;
  void onFrame() override;

  /// Shows `score` in `scoreText` as a decimal number.
  void showScore();

 private:
  void throwBall();
};

/// Colours its own text opaque black when it starts.
class scoretext : public engine::Behaviour {
 public:
  void onStart() override;

 private:
  engine::Handle<engine::Text> targetText_;
};

/// Switches the launcher's object off when it starts.
class shotoff : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> scorecameraObject;  ///< the field `scorecamera`
  void onStart() override;
};

}  // namespace game
