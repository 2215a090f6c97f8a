/*
 * Turns the start step of a recorder into at most one clear point per stage. Both recorder kinds
 * end in recordFirstClear, which uses the stored flag as its gate; one derives the stage from the
 * active scene's name, the other carries it from construction. Only the scene-named kind acts on
 * the result, by logging an event, and it tries the review prompt before recording.
 */
#include "game/progress/ClearRecorders.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Services.h"
#include "game/progress/ClearPoints.h"
#include "game/progress/SceneNames.h"

namespace game {

bool recordFirstClear(engine::Engine& e, int stage, int& flag) {
  const std::string key = clearFlagKey(stage);
  // The caller's flag keeps the value from before the write: after a first clear it holds 0 while
  // the store holds 1.
  flag = e.prefs().getInt(key, 0);
  if (flag != 0) return false;  // any stored value but 0 counts as recorded
  e.prefs().setInt(key, 1);
  LEVEL::addclearpoint(1);
  return true;
}

void clearpointplus::onStart() {
  engine::Engine& e = engine();
  SceneName = e.activeSceneName();
  const int stage = stageNumberOf(SceneName);
  // A name such as "shot181" or "shot07" reads as 0, so no flag, point, event or prompt results.
  if (stage == 0) return;
  if (stage == kReviewStage) {
    // A missing review dialog costs only the prompt; the clear is still recorded.
    try {
      review();
    } catch (const engine::MissingReference& err) {
      e.log().warning(std::string("clearpointplus: review prompt skipped: ") + err.what());
    }
  }
  if (recordFirstClear(e, stage, hyouzi)) StageClearEvent();
}

void clearpointplus::StageClearEvent() {
  using engine::sdk::Analytics;
  engine::sdk::analytics(engine()).logEvent(
      Analytics::kEventSelectContent,
      {{Analytics::kParameterContentType, "StageClear"}, {Analytics::kParameterItemId, SceneName}});
}

void clearpointplus::review() {
  engine::Engine& e = engine();
  if (e.platform().runningPlatform() != engine::RuntimePlatform::Android) return;
  if (e.platform().systemLanguage() == "Japanese") return;
  engine::GameObject& holder = engine::need(e.find("AndroidReview"), "no active object \"AndroidReview\"");
  engine::need(holder.findChild("ReviewCanvas"), "\"AndroidReview\" has no child \"ReviewCanvas\"").setActive(true);
}

void clearpointplusN::onStart() { recordFirstClear(engine(), stage_, hyouzi); }

// Member 1 and members 21 to 200 qualify, 181 in all; the registrar exposes the field for those
// alone.
bool recorderDeclaresClearpoint(int n) { return n == 1 || (n >= 21 && n <= 200); }

namespace {

engine::Registrar reg([](engine::Registry& r) {
  r.add<clearpointplus>("clearpointplus")
      .field("hyouzi", &clearpointplus::hyouzi)
      .field("clearpoint", &clearpointplus::clearpoint)
      .field("SceneName", &clearpointplus::SceneName)
      .method("StageClearEvent", &clearpointplus::StageClearEvent)
      .method("review", &clearpointplus::review);
  for (int n = 1; n <= clearpointplusN::kLastMember; ++n) {
    // The factory captures n by value because it runs after the loop variable is gone.
    auto b = r.add<clearpointplusN>("clearpointplus" + std::to_string(n),
                                    [n] { return std::make_unique<clearpointplusN>(n); });
    b.field("hyouzi", &clearpointplusN::hyouzi);
    if (recorderDeclaresClearpoint(n)) b.field("clearpoint", &clearpointplusN::clearpoint);
  }
});

}  // namespace
}  // namespace game
