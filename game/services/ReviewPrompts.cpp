/*
 * The stored key decides whether a prompt acts: it is read at the start, and any value other than
 * 0 ends the step.
 */
#include "game/services/ReviewPrompts.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace game {

namespace {
// The keys are separate, so using up one prompt leaves the others pending. They are also saved on
// the device: a renamed key would read as 0 and make its prompt run again.
const ReviewPrompt::Member kPrompts[] = {
    {"review", "reviewpoint"},
    {"review45", "reviewpoint45"},
    {"review90", "reviewpoint90"},
};
}  // namespace

void ReviewPrompt::onStart() {
  engine::Engine& e = engine();
  reviewp = e.prefs().getInt(member_->key, 0);
  if (reviewp != 0) return;
  if (e.platform().runningPlatform() == engine::RuntimePlatform::Android) {
    // Both looked up before either changes: a missing one ends the step here.
    engine::GameObject& clear = gameclear->gameObject();
    engine::GameObject& dialog = reviewcanvas->gameObject();
    clear.setActive(false);
    dialog.setActive(true);
  }
  // Outside the Android branch, so other platforms use up the prompt without showing a dialog.
  reviewp = 1;
  e.prefs().setInt(member_->key, 1);
}

static engine::Registrar reg([](engine::Registry& r) {
  for (const ReviewPrompt::Member& m : kPrompts)
    r.add<ReviewPrompt>(m.name, [&m] { return std::make_unique<ReviewPrompt>(m); })
        .field("gameclear", &ReviewPrompt::gameclear)
        .field("reviewcanvas", &ReviewPrompt::reviewcanvas)
        .field("reviewp", &ReviewPrompt::reviewp);
});

}  // namespace game
