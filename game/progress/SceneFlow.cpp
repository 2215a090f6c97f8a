/*
 * Moves the player between scenes and remembers the page to return to. A page marker writes its
 * scene name to the store at start; the Back behaviour reads it into a static at its own start and
 * loads from that copy when pressed. Loaders check their number against the page or stage range
 * first, and the registrar gives each number its own handler name.
 */
#include "game/progress/SceneFlow.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/SceneNames.h"

namespace game {

// Shared by all instances and emptied by the statics callback at registration, so an earlier value
// does not outlive a reset.
std::optional<std::string> LEVELpage::page;

void syoki_to_level::onClick() { engine().loadScene("LEVEL"); }

void scene_toStage::toLEVEL(int p) {
  if (p >= 1 && p <= kLastPage) engine().loadScene(pageSceneName(p));
}

void scene_toStage::toComing() { none->setActive(true); }

void scene_tolevel::onClick() { toLEVEL->setActive(true); }

void scene_toshot::toshot(int stage) {
  if (stage >= 1 && stage <= kLastStage) engine().loadScene(stageSceneName(stage));
}

void LEVELkpage::onStart() { engine().prefs().setString("LEVELpage", pageSceneName(page_)); }

// Without a stored name, Back leads to page 1. A name stored after this step is not seen until the
// next start.
void LEVELpage::onStart() { page = engine().prefs().getString("LEVELpage", "LEVEL1"); }

void LEVELpage::stage() {
  // The stored name is only ever matched against the twelve page names; the
  // scene loaded is rebuilt from the number, never taken from the store.
  if (!page) return;
  // "LEVEL13" or damaged text gives 0, and the press then does nothing.
  if (int k = pageNumberOf(*page)) engine().loadScene(pageSceneName(k));
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  r.add<syoki_to_level>("syoki_to_level").method("onClick", &syoki_to_level::onClick);

  auto toStage = r.add<scene_toStage>("scene_toStage");
  toStage.field("none", &scene_toStage::none);
  for (size_t i = 0; i < 20; ++i)
    toStage.fieldAt<engine::Handle<engine::GameObject>>("LEVEL" + std::to_string(i + 1),
                                                        [i](scene_toStage& s) { return &s.pageObjects[i]; });
  // Each handler captures its own k by value, so "toLEVEL3" still passes 3 after the loop ends.
  for (int k = 1; k <= kLastPage; ++k)
    toStage.method("toLEVEL" + std::to_string(k), std::function<void(scene_toStage&)>(
                                                      [k](scene_toStage& s) { s.toLEVEL(k); }));
  toStage.method("toComing", &scene_toStage::toComing);

  r.add<scene_tolevel>("scene_tolevel")
      .field("toLEVEL", &scene_tolevel::toLEVEL)
      .method("onClick", &scene_tolevel::onClick);

  auto toShot = r.add<scene_toshot>("scene_toshot");
  for (int n = 1; n <= kLastStage; ++n)
    toShot.method("toshot" + std::to_string(n),
                  std::function<void(scene_toshot&)>([n](scene_toshot& s) { s.toshot(n); }));

  for (int k = 1; k <= kLastPage; ++k) {
    // Builds names such as "LEVEL3page", with the page number fixed in the factory.
    auto marker = r.add<LEVELkpage>(pageSceneName(k) + "page", [k] { return std::make_unique<LEVELkpage>(k); });
    if (k == 1) marker.field("toLEVEL", &LEVELkpage::toLEVEL).field("wherepage", &LEVELkpage::wherepage);
  }

  r.add<LEVELpage>("LEVELpage").method("stage", &LEVELpage::stage).statics([] { LEVELpage::page.reset(); });
});

}  // namespace
}  // namespace game
