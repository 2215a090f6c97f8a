/*
 * Builds the full list of scene documents and validates the stage table they depend on. The title,
 * select and page scenes come first, then the table check, then one scene per row, then the tools
 * scene; with the 180 rows the check demands, that makes 195 entries. The JSON export walks the
 * same rows but does not run the check itself.
 */
#include "Scenes.h"

#include <set>
#include <stdexcept>

#include "Props.h"
#include "Structures.h"

namespace scenegen {

std::vector<GeneratedScene> allScenes() {
  std::vector<GeneratedScene> out;
  out.push_back({"title", titleScene()});
  out.push_back({"LEVEL", levelSelectScene()});
  for (int page = 1; page <= 12; ++page) out.push_back({"LEVEL" + std::to_string(page), levelPageScene(page)});

  // Must precede the loop: a wrong count or number stops the run here, before a stage scene is
  // built from it.
  checkStageTable();
  for (const StageRow& row : stageTable()) {
    try {
      out.push_back({stageSceneName(row.stage), stageScene(row)});
    } catch (const std::invalid_argument& e) {
      // Rethrown with the row number, because the builder's own message need not say which stage
      // failed.
      throw std::runtime_error("stage table row " + std::to_string(row.stage) + ": " + e.what());
    }
  }
  out.push_back({"tools", toolsScene()});
  return out;
}

void checkStageTable() {
  const std::vector<StageRow>& rows = stageTable();
  std::set<std::string> classes;
  int previous = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const StageRow& r = rows[i];
    const std::string where = "stage table row " + std::to_string(i + 1);
    // Numbers run from 1 without gaps or repeats: index 0 must hold stage 1.
    if (r.stage != static_cast<int>(i) + 1) throw std::runtime_error(where + ": numbered " + std::to_string(r.stage));
    if (r.cubes < 1 || r.cubes > 50) throw std::runtime_error(where + ": cube count outside 1..50");
    if (r.cubes < previous) throw std::runtime_error(where + ": fewer cubes than the stage before");
    if (r.balls < 1) throw std::runtime_error(where + ": no balls");
    int blocks = 0, riders = 0;
    try {
      const StageProps sp = stageProps(r);
      blocks = static_cast<int>(sp.structure.blocks.size());
      riders = sp.riders;
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(where + ": " + e.what());
    }
    // Every block and every rider becomes one cube, so 10 blocks and 2 riders need a row that says
    // 12.
    if (blocks + riders != r.cubes)
      throw std::runtime_error(where + ": the structure has " + std::to_string(blocks) + " blocks and the props " +
                               std::to_string(riders) + " riders, not " + std::to_string(r.cubes) + " cubes");
    // A carried rider never comes to rest, so the first edition's zero-velocity
    // game over would never come.
    if (riders > 0 && r.edition == Edition::First)
      throw std::runtime_error(where + ": riders need a second-edition controller");
    previous = r.cubes;
    // The set drops repeats, so its size counts distinct classes across the table.
    classes.insert(controllerClass(r));
  }
  if (rows.size() != 180) throw std::runtime_error("the stage table has " + std::to_string(rows.size()) + " rows");
  if (classes.size() != 100) throw std::runtime_error("the stages use " + std::to_string(classes.size()) +
                                                      " of the 100 controller classes");
}

nlohmann::json stageTableJson() {
  nlohmann::json out = nlohmann::json::array();
  for (const StageRow& r : stageTable())
    out.push_back({{"scene", stageSceneName(r.stage)},
                   {"cubes", r.cubes},
                   {"edition", r.edition == Edition::First ? "first" : "second"},
                   {"controller", controllerClass(r)},
                   {"balls", r.balls},
                   {"structure", r.structure},
                   {"props", propClasses(r)}});
  return out;
}

}  // namespace scenegen
