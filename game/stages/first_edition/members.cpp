// First-edition stage controllers for stages of 1 to 50 cubes: the game over
// comes from a standing cube whose velocity is exactly zero. The members
// differ only in N and in the field default of `tama`.
#include "engine/core/Registry.h"
#include "game/play/StageController.h"

namespace game {

namespace {

StageMember first(int n, int tama) {
  StageMember m;
  m.name = stageClassName(Edition::First, n);
  m.cubes = n;
  m.edition = Edition::First;
  m.tama = tama;
  m.order = FieldOrder::FirstEdition;
  return m;
}

std::vector<StageMember> rows() {
  // N, `tama` default
  return {
      first(1, 3),
      first(2, 3),
      first(3, 3),
      first(4, 3),
      first(5, 3),
      first(6, 4),
      first(7, 10),
      first(8, 10),
      first(9, 10),
      first(10, 7),
      first(11, 4),
      first(12, 4),
      first(13, 4),
      first(14, 10),
      first(15, 4),
      first(16, 4),
      first(17, 4),
      first(18, 4),
      first(19, 4),
      first(20, 4),
      first(21, 4),
      first(22, 4),
      first(23, 4),
      first(24, 4),
      first(25, 4),
      first(26, 4),
      first(27, 4),
      first(28, 4),
      first(29, 4),
      first(30, 4),
      first(31, 4),
      first(32, 4),
      first(33, 4),
      first(34, 4),
      first(35, 4),
      first(36, 4),
      first(37, 4),
      first(38, 4),
      first(39, 4),
      first(40, 4),
      first(41, 4),
      first(42, 4),
      first(43, 4),
      first(44, 4),
      first(45, 4),
      first(46, 4),
      first(47, 4),
      first(48, 4),
      first(49, 4),
      first(50, 4),
  };
}

engine::Registrar reg([](engine::Registry& r) { registerStageMembers(r, rows()); });

}  // namespace

}  // namespace game
