// The small sound players placed in the scenes. The music and result-screen
// players are one class with a member table (SoundPlayers.cpp); the tap-sound
// handlers go through the sound manager; `MAIN_sound` and `syokigamen_SOUND`
// play on an audio source of their own object.
#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

/// `BGM`, `BGM_LEVEL`, `BGM_syokigamen`, `gameclearsound`, `gameoversound`:
/// at the start step, one music or effect index on the sound manager.
class SoundStartPlayer : public engine::Behaviour {
 public:
  enum class List { Music, Effect };
  struct Member {
    const char* name;
    List list;
    int index;
  };
  explicit SoundStartPlayer(const Member& m) : member_(&m) {}
  void onStart() override;
  /// `BGM_syokigamen.onclick`: the tap sound.
  void onclick();

 private:
  const Member* member_;
};

class MAIN_sound : public engine::Behaviour {
 public:
  engine::AudioClip audioClip1, audioClip2, audioClip3, audioClip4, audioClip5, audioClip6;
  engine::Handle<engine::AudioSource> audioSource;
  engine::AudioClip bgm;
  void onStart() override;
};

class syokigamen_SOUND : public engine::Behaviour {
 public:
  engine::AudioClip audioClip1;
  engine::Handle<engine::AudioSource> audioSource;
  bool DontDestroyEnabled = true;
  void onStart() override;
  void OnClick();
};

class touched : public engine::Behaviour {
 public:
  engine::AudioClip audioClip1;
  engine::AudioClip audioClip2;
  engine::Handle<engine::AudioSource> audioSource;
  bool DontDestroyEnabled = true;
  void onStart() override;
  void audio();
  void audio2();
  void playsound();
};

class touchsound : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> touchedobj;
  void onStart() override;
  void touchbutton1();
  void touchbutton2();
};

}  // namespace game
