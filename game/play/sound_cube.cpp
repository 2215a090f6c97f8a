/*
 * Adds up frame time from the start step and lets a contact sound only once that sum has passed
 * the guard.
 */
#include "game/play/sound_cube.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

void sound_cube::onStart() { audioSource = gameObject().getComponent<engine::AudioSource>(); }

void sound_cube::onFrame() { timer += engine().clock().deltaTime(); }

void sound_cube::onContactStart(const engine::Collision&) {
  // The test is strict and made in double: a `timer` of 0.1f widens to slightly more than 0.1 and
  // so already passes.
  if (static_cast<double>(timer) > kGuardSeconds) audioSource->playOneShot(audioClip1);
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  r.add<sound_cube>("sound_cube")
      .field("audioClip1", &sound_cube::audioClip1)
      .field("audioClip2", &sound_cube::audioClip2)
      .field("audioSource", &sound_cube::audioSource)
      .field("timer", &sound_cube::timer);
});
}  // namespace

}  // namespace game
