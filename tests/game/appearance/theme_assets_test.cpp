// Every texture the themes name is one the asset generator writes: the six
// backgrounds, the six stage tables and the nineteen block textures.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/appearance/BlockTextures.h"
#include "game/appearance/MenuThemes.h"
#include "game/appearance/StageThemes.h"

namespace {

TEST(ThemeAssets, AllThirtyOnePathsAreInTheGeneratorsManifest) {
  std::ifstream in(engine::resourceRoot() + "/manifest.json");
  ASSERT_TRUE(in) << "no manifest in " << engine::resourceRoot();
  const nlohmann::json manifest = nlohmann::json::parse(in);
  std::set<std::string> files;
  for (const auto& f : manifest.at("files")) files.insert(f.get<std::string>());

  std::set<std::string> paths;
  for (int k = 1; k <= 6; ++k) {
    paths.insert(game::backgroundPicture(k));
    paths.insert(game::stageTheme(k).tableTexture);
  }
  for (const game::BlockRow& r : game::blockRows()) paths.insert(r.path);
  ASSERT_EQ(paths.size(), 31u);
  for (const std::string& p : paths) {
    EXPECT_TRUE(files.count(p + ".png")) << p;
    EXPECT_FALSE(engine::resourceFile(p, engine::ResourceKind::Texture).empty()) << p;
  }
}

}  // namespace
