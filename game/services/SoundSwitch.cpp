/*
 * Switches all sound on or off through the listener volume. The title and pause buttons share one
 * static state, so a press on either is picked up by the other at its next start step. Those start
 * steps set only the marker or icon; the volume itself changes on a press.
 */
#include "game/services/SoundSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace game {

// Being static, the value outlives the buttons when a scene is left.
int otosyoki::soundtype = 0;

void setListenerVolume(engine::Engine& e, float volume) { engine::audioSystem(e).setListenerVolume(volume); }

void otosyoki::onStart() {
  // The marker follows the switch from the start, not only after a press.
  if (engine::GameObject* l = line.get()) l->setActive(soundtype == 1);
}

void otosyoki::SoundChange() {
  // From 0 a press silences the listener, shows the marker and stores 1; the next press undoes all
  // three. `line` must be set here, although the start step can do without it.
  if (soundtype == 0) {
    setListenerVolume(engine(), 0);
    line->setActive(true);
    soundtype = 1;
  } else if (soundtype == 1) {
    setListenerVolume(engine(), 1);
    line->setActive(false);
    soundtype = 0;
  }
}

void otopause::onStart() {
  // Without `obj` the scene's `image` stays; an `obj` without an image leaves it empty.
  if (engine::GameObject* o = obj.get()) image = o->getComponent<engine::Image>();
  if (engine::Image* i = image.get()) i->sprite = otosyoki::soundtype == 1 ? sprite2 : sprite1;
}

void otopause::SoundChange() {
  // The same flip on the same state, shown by an icon. It needs `image`, either from the scene or
  // from the start step.
  if (otosyoki::soundtype == 0) {
    setListenerVolume(engine(), 0);
    image->sprite = sprite2;
    otosyoki::soundtype = 1;
  } else if (otosyoki::soundtype == 1) {
    setListenerVolume(engine(), 1);
    image->sprite = sprite1;
    otosyoki::soundtype = 0;
  }
}

// Starts silent whatever `soundtype` holds, and none of these three steps reads or writes that
// state.
void aoudioonoff::onStart() { setListenerVolume(engine(), 0); }
void aoudioonoff::SoundOn() { setListenerVolume(engine(), 1); }
void aoudioonoff::SoundOff() { setListenerVolume(engine(), 0); }

static engine::Registrar reg([](engine::Registry& r) {
  r.add<otosyoki>("otosyoki")
      .field("sprite1", &otosyoki::sprite1)
      .field("obj", &otosyoki::obj)
      .field("line", &otosyoki::line)
      .method("SoundChange", &otosyoki::SoundChange)
      .statics([] { otosyoki::soundtype = 0; });
  r.add<otopause>("otopause")
      .field("sprite1", &otopause::sprite1)
      .field("sprite2", &otopause::sprite2)
      .field("obj", &otopause::obj)
      .field("image", &otopause::image)
      .method("SoundChange", &otopause::SoundChange);
  r.add<aoudioonoff>("aoudioonoff")
      .method("SoundOn", &aoudioonoff::SoundOn)
      .method("SoundOff", &aoudioonoff::SoundOff);
  r.add<audioonoffsyoki>("audioonoffsyoki");
  r.add<soundscript>("soundscript");
});

}  // namespace game
