// Every scene of the generated catalogue loads in a headless engine, the
// title comes first, and every button handler of every scene reaches a
// behaviour of its class that has the method.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace scenes_test {
namespace {

std::vector<std::string> catalogueNames() {
  try {
    return engine::SceneCatalogue::load(TOPPLE_SCENES_DIR).names();
  } catch (const std::exception&) {
    return {};  // StartsWithTheTitleAndHoldsEveryStage reports it
  }
}

TEST(SceneCatalogue, StartsWithTheTitleAndHoldsEveryStage) {
  engine::SceneCatalogue cat = engine::SceneCatalogue::load(TOPPLE_SCENES_DIR);
  EXPECT_EQ(cat.first(), "title");
  for (int n = 1; n <= 180; ++n) EXPECT_TRUE(cat.contains("shot" + std::to_string(n))) << n;
  EXPECT_FALSE(cat.contains("shot0"));
  EXPECT_FALSE(cat.contains("shot181"));
}

class CatalogueScene : public ::testing::TestWithParam<std::string> {};

TEST_P(CatalogueScene, LoadsAndEveryHandlerReachesItsBehaviour) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  try {
    e.loadSceneNow(GetParam());
  } catch (const std::exception& ex) {
    FAIL() << ex.what();
  }
  EXPECT_EQ(e.activeSceneName(), GetParam());
  for (const std::string& fault : handlerFaults(e)) ADD_FAILURE() << GetParam() << ": " << fault;
  // One frame runs every start step; a scene without its services may log
  // missing lookups, but nothing may throw anything else.
  world->frames(1);
  for (const engine::LogLine& l : e.log().lines())
    EXPECT_EQ(l.text.find("exception"), std::string::npos) << GetParam() << ": " << l.text;
}

INSTANTIATE_TEST_SUITE_P(Generated, CatalogueScene, ::testing::ValuesIn(catalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace scenes_test
