// Second-edition stage controllers for stages of 1 to 24 cubes: the rest
// delay is 450 ms for all; the 4-cube member's rest threshold is 0.001.
#include "engine/core/Registry.h"
#include "game/play/StageController.h"

namespace game {

namespace {

// Turns one table row into a member. The class name is derived from `n` alone, so second(4, ...)
// becomes "stacktopplefall4_2". Fields not assigned here, such as `fixedDelayCube`, stay as
// StageMember sets them up.
StageMember second(int n, int tama, double threshold, bool no1clear, bool clearokay2, FieldOrder order) {
  StageMember m;
  m.name = stageClassName(Edition::Second, n);
  m.cubes = n;
  m.edition = Edition::Second;
  m.tama = tama;
  m.restThreshold = threshold;
  // The same for every row, so the table has no column for it; a member with another delay would
  // need a new parameter.
  m.check = 450.0f;
  m.no1clear = no1clear;
  m.clearokay2 = clearokay2;
  m.order = order;
  return m;
}

// The flags switch at 5 cubes: rows 1 to 4 have `no1clear` false and `clearokay2` true, later rows
// the reverse. N must not repeat here or in the 25 to 50 table, because equal N gives equal class
// names.
std::vector<StageMember> rows() {
  using O = FieldOrder;
  // N, `tama` default, rest threshold, class-level `no1clear`, `clearokay2`, field order
  return {
      second( 1, 3, 0.01 , false, true , O::Small),
      second( 2, 3, 0.01 , false, true , O::Small),
      second( 3, 3, 0.01 , false, true , O::Small),
      second( 4, 3, 0.001, false, true , O::SmallCheckFirst),
      second( 5, 4, 0.01 , true , false, O::Standard),
      second( 6, 4, 0.01 , true , false, O::Standard),
      second( 7, 4, 0.01 , true , false, O::Standard),
      second( 8, 4, 0.01 , true , false, O::Standard),
      second( 9, 4, 0.01 , true , false, O::Standard),
      second(10, 4, 0.01 , true , false, O::Standard),
      second(11, 4, 0.01 , true , false, O::Standard),
      second(12, 4, 0.01 , true , false, O::Standard),
      second(13, 4, 0.01 , true , false, O::Standard),
      second(14, 4, 0.01 , true , false, O::StandardNo1clearMoved),
      second(15, 4, 0.01 , true , false, O::Standard),
      second(16, 4, 0.01 , true , false, O::Standard),
      second(17, 4, 0.01 , true , false, O::Standard),
      second(18, 4, 0.01 , true , false, O::Standard),
      second(19, 4, 0.01 , true , false, O::Standard),
      second(20, 4, 0.01 , true , false, O::Standard),
      second(21, 4, 0.01 , true , false, O::Standard),
      second(22, 4, 0.01 , true , false, O::Standard),
      second(23, 4, 0.01 , true , false, O::Standard),
      second(24, 4, 0.01 , true , false, O::Standard),
  };
}

// Nothing uses `reg` by name: constructing it during static initialisation hands over the lambda,
// so this object file has to be linked in for its members to exist.
engine::Registrar reg([](engine::Registry& r) { registerStageMembers(r, rows()); });

}  // namespace

}  // namespace game
