/*
 * Every behaviour here marks its own object to survive scene loads, and two of them also do a
 * small job: setting the frame rate once, or refreshing a number.
 */
#include "game/services/Holders.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace game {

void framerate::onCreate() {
  engine().platform().setTargetFrameRate(kFramesPerSecond);
  engine().dontDestroyOnLoad(gameObject());
}

void dontdestroy::onStart() { engine().dontDestroyOnLoad(gameObject()); }

void aaaaaa::onStart() { engine().dontDestroyOnLoad(gameObject()); }

// Reads the preference anew in every frame, so a value stored elsewhere appears without any
// notification.
void aaaaaa::onFrame() {
  clearpoint = engine().prefs().getInt("clearpoint", 1);
  cleartext->text = std::to_string(clearpoint);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<framerate>("framerate");
  r.add<dontdestroy>("dontdestroy");
  r.add<aaaaaa>("aaaaaa").field("cleartext", &aaaaaa::cleartext).field("clearpoint", &aaaaaa::clearpoint);
  r.add<NewBehaviourScript>("NewBehaviourScript");
});

}  // namespace game
