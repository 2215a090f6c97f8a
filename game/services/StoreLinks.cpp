/*
 * Connects the review dialog and two buttons to store pages opened through the platform. The two
 * buttons first check the running platform, while the dialog's handlers do not and share one
 * helper that hides the dialog.
 */
#include "game/services/StoreLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "topple/BuildSettings.h"

namespace game {

namespace {

/// Hides "AndroidReview/ReviewCanvas"; a missing holder or dialog ends the step.
void closeReviewCanvas(engine::Engine& e) {
  // The holder is searched for by name and has to be active. Only its child is hidden, so the
  // holder can still be found the next time.
  engine::GameObject& holder = engine::need(e.find("AndroidReview"), "no active object \"AndroidReview\"");
  engine::need(holder.findChild("ReviewCanvas"), "\"AndroidReview\" has no child \"ReviewCanvas\"").setActive(false);
}

}  // namespace

void androidreview::onStart() { engine().dontDestroyOnLoad(gameObject()); }

void androidreview::Review() {
  // Opened before the dialog is closed, so a missing dialog ends the step only after the page was
  // requested.
  engine().platform().openUrl(topple::settings::androidStoreLink);
  closeReviewCanvas(engine());
}

void androidreview::ReviewNo() { closeReviewCanvas(engine()); }

void hyouka::hoshi() {
  engine::Platform& p = engine().platform();
  if (p.runningPlatform() == engine::RuntimePlatform::Android)
    p.openUrl(topple::settings::androidStorePage);
  else if (p.runningPlatform() == engine::RuntimePlatform::IPhone)
    p.openUrl(topple::settings::iphoneStorePage);
}

void update::koushin() {
  engine::Platform& p = engine().platform();
  if (p.runningPlatform() == engine::RuntimePlatform::Android) p.openUrl(topple::settings::otherAppAndroidPage);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<androidreview>("androidreview")
      .method("Review", &androidreview::Review)
      .method("ReviewNo", &androidreview::ReviewNo);
  r.add<hyouka>("hyouka").method("hoshi", &hyouka::hoshi);
  r.add<update>("update").method("koushin", &update::koushin);
});

}  // namespace game
