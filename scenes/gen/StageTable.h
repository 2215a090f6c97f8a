// The 180 stages: cube count, controller edition, balls and structure.
#pragma once
#include <string>
#include <vector>

#include "game/stages/StageClassName.h"

namespace scenegen {

using game::Edition;

struct StageRow {
  int stage;              ///< 1..180: the scene "shot<stage>"
  int cubes;              ///< N, 1..50: blocks tagged "fall1".."fallN"
  Edition edition;        ///< which controller family referees it
  int balls;              ///< the launcher's starting `score`
  const char* structure;  ///< see Structures.h
  const char* props;      ///< see Props.h; "" for none
};

/// Every stage, in stage order.
const std::vector<StageRow>& stageTable();
/// "stacktoppleNfall" (first edition) or "stacktopplefallN_2" (second).
std::string controllerClass(const StageRow& row);
/// "shot1" .. "shot180".
std::string stageSceneName(int stage);
/// 1..6: the block of 30 stages (the colour theme).
int themeOf(int stage);

}  // namespace scenegen
