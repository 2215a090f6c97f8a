// The hit sound: plays `audioClip1` once on the object's own audio source at
// every contact start, after a start-up guard of 0.1 s (so a structure
// settling onto its table at load is silent). The guard is never reset.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class sound_cube : public engine::Behaviour {
 public:
  static constexpr double kGuardSeconds = 0.1;

  engine::AudioClip audioClip1;  ///< the hit sound
  engine::AudioClip audioClip2;  ///< played by nothing
  engine::Handle<engine::AudioSource> audioSource;  ///< set to the own object's source at the start step
  float timer = 0;  ///< seconds since the start step

  void onStart() override;
  void onFrame() override;
  void onContactStart(const engine::Collision& c) override;
};

}  // namespace game
