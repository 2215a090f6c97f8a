// The global sound switch: the title screen's button (`otosyoki`) and the
// pause menu's button (`otopause`) flip the shared state `otosyoki::soundtype`
// (0 sound on, 1 sound off) and set the listener volume. `aoudioonoff` sets
// the listener volume only; `audioonoffsyoki` and `soundscript` are empty.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace game {

class otosyoki : public engine::Behaviour {
 public:
  /// Class-level: 0 sound on, 1 sound off; every run starts at 0.
  static int soundtype;
  engine::AssetRef sprite1;
  engine::Handle<engine::GameObject> obj;
  engine::Handle<engine::GameObject> line;  ///< the off marker

  /// Shows the current state: the marker is active while the sound is off.
  void onStart() override;
  void SoundChange();
};

class otopause : public engine::Behaviour {
 public:
  engine::AssetRef sprite1;  ///< icon while the sound is on
  engine::AssetRef sprite2;  ///< icon while the sound is off
  engine::Handle<engine::GameObject> obj;
  engine::Handle<engine::Image> image;

  /// Takes the image of `obj` and shows the icon of the current state.
  void onStart() override;
  void SoundChange();
};

class aoudioonoff : public engine::Behaviour {
 public:
  void onStart() override;
  void SoundOn();
  void SoundOff();
};

class audioonoffsyoki : public engine::Behaviour {};
class soundscript : public engine::Behaviour {};

/// Sets the listener volume of the run (0 silent, 1 full).
void setListenerVolume(engine::Engine& engine, float volume);

}  // namespace game
