// Second-edition stage controllers for stages of 25 to 50 cubes. All have the
// rest delay of 450 ms and the rest threshold of 0.01; the 41-cube member tests
// its cube 2 from a fixed 200 ms after "tamazero".
#include "engine/core/Registry.h"
#include "game/play/StageController.h"

namespace game {

namespace {

StageMember second(int n, int tama, float check, int fixedDelayCube, uint32_t fixedDelayMs) {
  StageMember m;
  m.name = stageClassName(Edition::Second, n);
  m.cubes = n;
  m.edition = Edition::Second;
  m.tama = tama;
  m.restThreshold = 0.01;
  m.check = check;
  m.fixedDelayCube = fixedDelayCube;
  m.fixedDelayMs = fixedDelayMs;
  m.order = FieldOrder::Compact;
  return m;
}

std::vector<StageMember> rows() {
  // N, `tama` default, `check` default, cube with a fixed delay, that delay in ms
  return {
      second(25, 4, 450.0f, 0,   0),
      second(26, 4, 450.0f, 0,   0),
      second(27, 4, 450.0f, 0,   0),
      second(28, 4, 450.0f, 0,   0),
      second(29, 4, 450.0f, 0,   0),
      second(30, 4, 450.0f, 0,   0),
      second(31, 4, 450.0f, 0,   0),
      second(32, 4, 450.0f, 0,   0),
      second(33, 4, 450.0f, 0,   0),
      second(34, 4, 450.0f, 0,   0),
      second(35, 4, 450.0f, 0,   0),
      second(36, 4, 450.0f, 0,   0),
      second(37, 4, 450.0f, 0,   0),
      second(38, 4, 450.0f, 0,   0),
      second(39, 4, 450.0f, 0,   0),
      second(40, 4, 450.0f, 0,   0),
      second(41, 4, 450.0f, 2, 200),
      second(42, 4, 450.0f, 0,   0),
      second(43, 4, 450.0f, 0,   0),
      second(44, 4, 450.0f, 0,   0),
      second(45, 4, 450.0f, 0,   0),
      second(46, 4, 450.0f, 0,   0),
      second(47, 4, 450.0f, 0,   0),
      second(48, 4, 450.0f, 0,   0),
      second(49, 4, 450.0f, 0,   0),
      second(50, 4, 450.0f, 0,   0),
  };
}

engine::Registrar reg([](engine::Registry& r) { registerStageMembers(r, rows()); });

}  // namespace

}  // namespace game
