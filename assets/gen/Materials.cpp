// Material assets: JSON files in the form Material.h describes.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Art.h"

namespace assetgen {

namespace {
void writeText(const std::string& out, const std::string& rel, const std::string& text, std::vector<std::string>& list) {
  std::filesystem::path file = std::filesystem::path(out) / rel;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << text << "\n";
  if (!f) throw std::runtime_error("cannot write " + file.string());
  list.push_back(rel);
}
}  // namespace

std::vector<std::string> writeMaterials(const std::string& out) {
  std::vector<std::string> files;
  // The sky of the stages: theme 1's tint over a plain gradient (themes retint it at run time).
  writeText(out, "Materials/sky.json", R"({"tint": "#8DDEFFFF"})", files);
  writeText(out, "Materials/stagetable.json", R"({"color": "#FFFFFF", "texture": "Textures/stagetable_blue"})", files);
  writeText(out, "Materials/cube.json", R"({"color": "#FFFFFF", "emission": "#000000", "texture": "Textures/block_1-1"})", files);
  writeText(out, "Materials/ball.json", R"({"color": "#0076FFFF", "emission": "#2671FF"})", files);
  // The ball skins: 0 plain, for the theme to colour; the others their own
  // picture, which no theme colour repaints.
  writeText(out, "Materials/ballskin0.json", R"({"color": "#FFFFFF"})", files);
  for (int n = 1; n <= 16; ++n)
    writeText(out, "Materials/ballskin" + std::to_string(n) + ".json",
              R"({"shader": "textured", "color": "#FFFFFF", "texture": "Textures/ballskin)" + std::to_string(n) +
                  R"("})",
              files);
  return files;
}

}  // namespace assetgen
