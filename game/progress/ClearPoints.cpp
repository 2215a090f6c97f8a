/*
 * Keeps the clear-point total in the preference "clearpoint" and uses it to open stage buttons and
 * to work out a one-time skin-point grant. `LEVEL` and `LEVELnotcleard` each hold their own static
 * copy of that total; their start steps load it, and adding points writes the new sum straight
 * back to the preferences. `gotpoint` reads the preference itself, not either copy.
 */
#include "game/progress/ClearPoints.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/SceneNames.h"

namespace game {

int wrappingAdd(int a, int b) {
  // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 becomes
  // -2147483648.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int LEVEL::clearpoint = 1;
bool LEVEL::loaded_ = false;
int LEVELnotcleard::clearpoint = 1;

void LEVEL::resetClassState() {
  clearpoint = 1;
  loaded_ = false;
}

void LEVEL::onStart() {
  engine::Engine& e = engine();
  clearpoint = e.prefs().getInt("clearpoint", 1);
  loaded_ = true;
  point = clearpoint;
  page = e.prefs().getString("LEVELpage", "LEVEL1");
  // Pages 2 … 34 open by clear points; page 1 is always open as the scene holds it.
  const int k = numberAfter(page, "LEVEL", kPages);
  if (k < 2 || clearpoint < threshold(k)) return;
  // Button indices count from 0, so page 2 starts at index kStagesPerPage; only the chosen page's
  // buttons are switched on.
  for (int i = kStagesPerPage * (k - 1); i < kStagesPerPage * k; ++i) btn[static_cast<size_t>(i)]->setActive(true);
}

void LEVEL::addclearpoint(int n) {
  engine::Engine& e = engine::Engine::current();
  // Points may be added before a `LEVEL` has started. Without this load, a stored 12 plus 3 would
  // be saved as 4 instead of 15.
  if (!loaded_) {
    clearpoint = e.prefs().getInt("clearpoint", 1);
    loaded_ = true;
  }
  clearpoint = wrappingAdd(clearpoint, n);
  e.prefs().setInt("clearpoint", clearpoint);
}

void LEVELnotcleard::onStart() {
  clearpoint = engine().prefs().getInt("clearpoint", 1);
  if (clearpoint < kThreshold) return;
  for (size_t i = 0; i < kStagesPerPage; ++i) btn[i]->setActive(true);
}

void LEVELnotcleard::addclearpoint(int n) {
  clearpoint = wrappingAdd(clearpoint, n);
  engine::Engine::current().prefs().setInt("clearpoint", clearpoint);
}

void gotpoint::onStart() {
  engine::Prefs& prefs = engine().prefs();
  // The flag is set once the grant is stored, so later starts leave `skinpoint` alone.
  if (prefs.getInt("firstload", 0) != 0) return;
  const int c = prefs.getInt("clearpoint", 0);
  int grant = gotpoint1;
  if (c >= 1) {
    // The first clear point earns nothing: a total of 1 gives 0, and 3 gives twice
    // kPointsPerClear. A negative total matches neither branch and grants `gotpoint1` as it was
    // set.
    grant = static_cast<int>(static_cast<uint32_t>(c) * kPointsPerClear - kPointsPerClear);
    gotpoint1 = grant;
  } else if (c == 0) {
    grant = 0;
    gotpoint1 = 0;
  }
  prefs.setInt("skinpoint", grant);
  prefs.setInt("firstload", 1);
}

namespace {

template <class B, size_t N>
void objectList(engine::ClassBuilder<B>& b, std::array<engine::Handle<engine::GameObject>, N> B::*list,
                const std::string& prefix, const std::string& suffix, size_t count) {
  // Names count from 1 while indices count from 0, so "btn1" is element 0; `count` must not exceed
  // N.
  for (size_t i = 0; i < count; ++i)
    b.template fieldAt<engine::Handle<engine::GameObject>>(
        prefix + std::to_string(i + 1) + suffix, [list, i](B& o) { return &(o.*list)[i]; });
}

engine::Registrar reg([](engine::Registry& r) {
  auto level = r.add<LEVEL>("LEVEL");
  level.field("point", &LEVEL::point);
  objectList(level, &LEVEL::btn, "btn", "", LEVEL::kStageObjects);
  level.field("page", &LEVEL::page).statics(&LEVEL::resetClassState);

  auto notcleard = r.add<LEVELnotcleard>("LEVELnotcleard");
  objectList(notcleard, &LEVELnotcleard::btn, "btn", "", 40);
  // Declared in the order btn2next … btn40next, then btn1next and btn1cleard.
  for (size_t i = 1; i < 40; ++i)
    notcleard.fieldAt<engine::Handle<engine::GameObject>>(
        "btn" + std::to_string(i + 1) + "next", [i](LEVELnotcleard& o) { return &o.btnnext[i]; });
  notcleard.fieldAt<engine::Handle<engine::GameObject>>("btn1next", [](LEVELnotcleard& o) { return &o.btnnext[0]; });
  notcleard.field("btn1cleard", &LEVELnotcleard::btn1cleard).statics([] { LEVELnotcleard::clearpoint = 1; });

  r.add<gotpoint>("gotpoint").field("gotpoint1", &gotpoint::gotpoint1);
});

}  // namespace
}  // namespace game
