/*
 * Copies stored first-clear flags into a page's slots and switches on the matching marks. One
 * class serves every page: the member table pairs each registered name with a page number, the
 * factory passes that number to the constructor, and the start step derives its stage range from
 * it.
 */
#include "game/progress/ClearedMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/SceneNames.h"

namespace game {

// The page numbers, not the digits in the names, decide which stages are read.
const std::array<ClearedMarksMember, 34>& clearedMarksMembers() {
  // Page 20's class keeps its own name; it reads stages 286 … 300 like the rest.
  static const std::array<ClearedMarksMember, 34> members{{
      {"clearokay1kara15", 1},     {"clearokay16kara30", 2},    {"clearokay31kara45", 3},
      {"clearokay46kara60", 4},    {"clearokay61kara75", 5},    {"clearokay76kara90", 6},
      {"clearokay91kara105", 7},   {"clearokay106kara120", 8},  {"clearokay121kara135", 9},
      {"clearokay136kara150", 10}, {"clearokay151kara165", 11}, {"clearokay166kara180", 12},
      {"clearokay181kara195", 13}, {"clearokay196kara210", 14}, {"clearokay211kara225", 15},
      {"clearokay226kara240", 16}, {"clearokay241kara255", 17}, {"clearokay256kara270", 18},
      {"clearokay271kara285", 19}, {"clearokay286kara290", 20}, {"clearokay301kara315", 21},
      {"clearokay316kara330", 22}, {"clearokay331kara345", 23}, {"clearokay346kara360", 24},
      {"clearokay361kara375", 25}, {"clearokay376kara390", 26}, {"clearokay391kara405", 27},
      {"clearokay406kara420", 28}, {"clearokay421kara435", 29}, {"clearokay436kara450", 30},
      {"clearokay451kara465", 31}, {"clearokay466kara480", 32}, {"clearokay481kara495", 33},
      {"clearokay496kara510", 34},
  }};
  return members;
}

void ClearedMarks::onStart() {
  engine::Prefs& prefs = engine().prefs();
  // For page 3 this is 15 × 2 + 1 = 31, so the slots read "clearokay31" to "clearokay45".
  const int first = firstStage();
  // All flags are read before any mark is touched, so okay is complete even when an unset mark
  // stops the second loop.
  for (size_t k = 0; k < kStagesPerPage; ++k) okay[k] = prefs.getInt(clearFlagKey(first + static_cast<int>(k)), 0);
  // Only a flag of exactly 1 shows its mark; an unset mark ends the step there.
  for (size_t k = 0; k < kStagesPerPage; ++k)
    if (okay[k] == 1) btncleard[k]->setActive(true);
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  for (const ClearedMarksMember& m : clearedMarksMembers()) {
    const int page = m.page;
    auto b = r.add<ClearedMarks>(m.className, [page] { return std::make_unique<ClearedMarks>(page); });
    // Field names count from 1 and the array from 0: "btn1cleard" is element 0. Each accessor
    // captures its own k by value.
    for (size_t k = 0; k < kStagesPerPage; ++k)
      b.fieldAt<engine::Handle<engine::GameObject>>("btn" + std::to_string(k + 1) + "cleard",
                                                    [k](ClearedMarks& c) { return &c.btncleard[k]; });
    for (size_t k = 0; k < kStagesPerPage; ++k)
      b.fieldAt<int>("okay" + std::to_string(k + 1), [k](ClearedMarks& c) { return &c.okay[k]; });
  }
});

}  // namespace
}  // namespace game
