/*
 * Turns scene starts and button presses into sounds. Most players only pass an index to the sound
 * manager, which must therefore exist when they run; the two with clips of their own play them as
 * one-shots on the audio source beside them. The table below drives both the start sounds and the
 * registration of their names, so a new start player needs just a new row.
 */
#include "game/services/SoundPlayers.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
// SE 0 tap, 1 reward, 2 game clear, 3 game over; BGM 0 title and select, 1 stage.
constexpr int kTap = 0;
// Two rows ask for music 0. PlayBGM leaves a clip that is already set alone, so going from one of
// these scenes to the other does not restart the music, while "BGM" switches to music 1.
const SoundStartPlayer::Member kStartPlayers[] = {
    {"BGM", SoundStartPlayer::List::Music, 1},
    {"BGM_LEVEL", SoundStartPlayer::List::Music, 0},
    {"BGM_syokigamen", SoundStartPlayer::List::Music, 0},
    {"gameclearsound", SoundStartPlayer::List::Effect, 2},
    {"gameoversound", SoundStartPlayer::List::Effect, 3},
};
}  // namespace

void SoundStartPlayer::onStart() {
  if (member_->list == List::Music)
    playBGM(member_->index);
  else
    playSE(member_->index);
}

void SoundStartPlayer::onclick() { playSE(kTap); }

void MAIN_sound::onStart() {
  // The array has six entries, so the pick must lie in 1 to 6, and the code relies on the bound 7
  // being excluded. A pick of 1 takes `audioClip1` and a pick of 6 takes `audioClip6`.
  int pick = engine().platform().randomRange(1, 7);
  engine::AudioClip* clips[] = {&audioClip1, &audioClip2, &audioClip3, &audioClip4, &audioClip5, &audioClip6};
  bgm = *clips[pick - 1];
  audioSource = gameObject().getComponent<engine::AudioSource>();
  audioSource->playOneShot(bgm);
}

void syokigamen_SOUND::onStart() {
  audioSource = gameObject().getComponent<engine::AudioSource>();
  // The flag is true by default and is a registered field, so scene data can let the object go
  // with its scene.
  if (DontDestroyEnabled) engine().dontDestroyOnLoad(gameObject());
}

// Needs the source fetched by the start step, so the object must carry an audio source.
void syokigamen_SOUND::OnClick() { audioSource->playOneShot(audioClip1); }

void touched::onStart() {
  audioSource = gameObject().getComponent<engine::AudioSource>();
  if (DontDestroyEnabled) engine().dontDestroyOnLoad(gameObject());
}

void touched::audio() { playSE(kTap); }
void touched::audio2() { playSE(kTap); }
void touched::playsound() { playSE(kTap); }

void touchsound::onStart() { touchedobj = engine().find("touched"); }
void touchsound::touchbutton1() { playSE(kTap); }
void touchsound::touchbutton2() { playSE(kTap); }

static engine::Registrar reg([](engine::Registry& r) {
  for (const SoundStartPlayer::Member& m : kStartPlayers) {
    // The factory and the player it makes both refer to the table row itself. That holds because
    // the table is static; a row copied into a local variable would be gone by the time the
    // factory runs.
    auto b = r.add<SoundStartPlayer>(m.name, [&m] { return std::make_unique<SoundStartPlayer>(m); });
    // The name is wrapped in a string to compare its text, not its address. Only this one gets the
    // press handler.
    if (std::string(m.name) == "BGM_syokigamen") b.method("onclick", &SoundStartPlayer::onclick);
  }
  r.add<MAIN_sound>("MAIN_sound")
      .field("audioClip1", &MAIN_sound::audioClip1)
      .field("audioClip2", &MAIN_sound::audioClip2)
      .field("audioClip3", &MAIN_sound::audioClip3)
      .field("audioClip4", &MAIN_sound::audioClip4)
      .field("audioClip5", &MAIN_sound::audioClip5)
      .field("audioClip6", &MAIN_sound::audioClip6)
      .field("audioSource", &MAIN_sound::audioSource)
      .field("bgm", &MAIN_sound::bgm);
  r.add<syokigamen_SOUND>("syokigamen_SOUND")
      .field("audioClip1", &syokigamen_SOUND::audioClip1)
      .field("audioSource", &syokigamen_SOUND::audioSource)
      .field("DontDestroyEnabled", &syokigamen_SOUND::DontDestroyEnabled)
      .method("OnClick", &syokigamen_SOUND::OnClick);
  r.add<touched>("touched")
      .field("audioClip1", &touched::audioClip1)
      .field("audioClip2", &touched::audioClip2)
      .field("audioSource", &touched::audioSource)
      .field("DontDestroyEnabled", &touched::DontDestroyEnabled)
      .method("audio", &touched::audio)
      .method("audio2", &touched::audio2)
      .method("playsound", &touched::playsound);
  r.add<touchsound>("touchsound")
      .field("touchedobj", &touchsound::touchedobj)
      .method("touchbutton1", &touchsound::touchbutton1)
      .method("touchbutton2", &touchsound::touchbutton2);
});

}  // namespace game
