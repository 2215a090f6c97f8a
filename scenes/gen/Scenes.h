// Every generated scene, in catalogue order; the first is where a run starts.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageTable.h"

namespace scenegen {

struct GeneratedScene {
  std::string name;
  nlohmann::json document;
};

std::vector<GeneratedScene> allScenes();

nlohmann::json titleScene();
/// The page-select scene "LEVEL".
nlohmann::json levelSelectScene();
/// The page scene "LEVEL<page>", page 1 … 12.
nlohmann::json levelPageScene(int page);
/// The developer scene "tools" (screenshots and the test shooter).
nlohmann::json toolsScene();
/// The stage scene of one row of the stage table.
nlohmann::json stageScene(const StageRow& row);
/// Checks the stage table (numbering, cube counts against the structures,
/// counts never decreasing, every controller class used); throws std::runtime_error naming the row.
void checkStageTable();
/// The stage table as data, for the scene checks:
/// [{"scene", "cubes", "edition", "controller", "balls", "structure", "props"}],
/// "props" naming the prop classes the stage carries.
nlohmann::json stageTableJson();

}  // namespace scenegen
