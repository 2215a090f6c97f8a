// The resource lookup: which paths are accepted, and that the generated asset
// folder holds every texture the scenes and behaviours name.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Resources.h"
#include "engine/render/Png.h"
#include "tests_support/TestWorld.h"

namespace {

TEST(ResourcePaths, AcceptOnlyRelativePathsInsideTheAssetFolder) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"Textures/stagetable_blue", true},
      {"Textures/background/texture1", true},
      {"Textures/block_1-10", true},
      {"UI/button", true},
      {"Sounds/se_tap", true},
      {"a.b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"Textures/../../x", false},
      {"Textures/./x", false},
      {"Textures//x", false},
      {"Textures/", false},
      {"Textures\\x", false},
      {"Textures/a b", false},
      {"Textures/x\n", false},
      {"~/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::validResourcePath(c.path), c.ok) << "'" << c.path << "'";
}

TEST(ResourcePaths, RefusedPathsNeverReachTheFileSystem) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/inside");
  std::ofstream(root.path() + "/outside.png") << "x";
  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root.path() + "/inside");
  EXPECT_EQ(engine::resourceFile("../outside", engine::ResourceKind::Texture), "");
  engine::setResourceRoot(old);
}

TEST(ResourcePaths, AFileOfAnotherKindIsNotFound) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/Sounds");
  std::ofstream(root.path() + "/Sounds/beep.wav") << "RIFF";
  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root.path());
  EXPECT_NE(engine::resourceFile("Sounds/beep", engine::ResourceKind::Sound), "");
  EXPECT_EQ(engine::resourceFile("Sounds/beep", engine::ResourceKind::Texture), "");
  EXPECT_EQ(engine::resourceFile("Sounds/none", engine::ResourceKind::Sound), "");
  engine::setResourceRoot(old);
}

// Symbolic links in the asset folder are followed only as far as the folder
// goes: a file (or folder) that leads out of it counts as missing.
TEST(ResourcePaths, ALinkOutOfTheAssetFolderCountsAsMissing) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  const std::string root = dir.path() + "/assets";
  fs::create_directories(root + "/Sounds");
  fs::create_directories(dir.path() + "/outside");
  std::ofstream(dir.path() + "/outside/secret.wav") << "RIFF";
  std::ofstream(root + "/Sounds/real.wav") << "RIFF";
  fs::create_symlink("../../outside/secret.wav", root + "/Sounds/secret.wav");
  fs::create_symlink(dir.path() + "/outside/secret.wav", root + "/Sounds/absolute.wav");
  fs::create_symlink("../outside", root + "/Textures");
  fs::create_symlink("real.wav", root + "/Sounds/alias.wav");
  std::ofstream(dir.path() + "/outside/stolen.png") << "x";
  // A folder whose name starts like the asset folder's is still outside it.
  fs::create_directories(dir.path() + "/assets2");
  std::ofstream(dir.path() + "/assets2/x.wav") << "RIFF";
  fs::create_symlink("../../assets2/x.wav", root + "/Sounds/sibling.wav");

  std::string old = engine::resourceRoot();
  engine::setResourceRoot(root);
  struct Case {
    const char* path;
    engine::ResourceKind kind;
    bool found;
  } cases[] = {
      {"Sounds/real", engine::ResourceKind::Sound, true},
      {"Sounds/alias", engine::ResourceKind::Sound, true},
      {"Sounds/secret", engine::ResourceKind::Sound, false},
      {"Sounds/absolute", engine::ResourceKind::Sound, false},
      {"Sounds/sibling", engine::ResourceKind::Sound, false},
      {"Textures/stolen", engine::ResourceKind::Texture, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::resourceFile(c.path, c.kind).empty(), !c.found) << c.path;
  engine::setResourceRoot(old);

  // The audio side's own folder lookup keeps to the same rule.
  auto lookup = engine::ClipLibrary::folderLookup(root);
  EXPECT_EQ(lookup("Sounds/real"), root + "/Sounds/real.wav");
  EXPECT_EQ(lookup("Sounds/secret"), "");
}

// Every texture path the game names exists as a readable picture in the
// generated asset folder.
TEST(GeneratedAssets, HoldEveryTextureTheGameNames) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 6; ++i) paths.push_back("Textures/background/texture" + std::to_string(i));
  for (const char* c : {"blue", "orange", "green", "purple", "pink", "red"})
    paths.push_back(std::string("Textures/stagetable_") + c);
  for (int b = 1; b <= 10; ++b) paths.push_back("Textures/block_1-" + std::to_string(b));
  for (int a = 2; a <= 10; ++a) paths.push_back("Textures/block_" + std::to_string(a) + "-1");
  for (const std::string& p : paths) {
    std::string file = engine::resourceFile(p, engine::ResourceKind::Texture);
    ASSERT_NE(file, "") << p;
    engine::Bitmap b;
    ASSERT_TRUE(engine::readPngFile(file, b)) << p;
    EXPECT_GE(b.width(), 16) << p;
  }
}

// A block texture for a 1:B cube is B times as tall as wide, and an A:1 one A
// times as wide, so the wood keeps its proportions on the cube's faces.
TEST(GeneratedAssets, BlockTexturesFollowTheCubesProportions) {
  for (int b = 1; b <= 10; ++b) {
    int w = 0, h = 0;
    ASSERT_TRUE(engine::pngSize(engine::resourceFile("Textures/block_1-" + std::to_string(b), engine::ResourceKind::Texture), w, h));
    EXPECT_EQ(h, w * b) << b;
  }
  for (int a = 2; a <= 10; ++a) {
    int w = 0, h = 0;
    ASSERT_TRUE(engine::pngSize(engine::resourceFile("Textures/block_" + std::to_string(a) + "-1", engine::ResourceKind::Texture), w, h));
    EXPECT_EQ(w, h * a) << a;
  }
}

TEST(GeneratedAssets, HoldTheSoundsTheSoundManagerPlays) {
  for (const char* s : {"Sounds/se_tap", "Sounds/se_reward", "Sounds/se_clear", "Sounds/se_gameover", "Sounds/se_throw",
                        "Sounds/se_hit", "Sounds/bgm_title", "Sounds/bgm_stage"}) {
    std::string file = engine::resourceFile(s, engine::ResourceKind::Sound);
    ASSERT_NE(file, "") << s;
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, 12);
    EXPECT_EQ(std::string(head, 4), "RIFF") << s;
    EXPECT_EQ(std::string(head + 8, 4), "WAVE") << s;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << s;
  }
}

}  // namespace
