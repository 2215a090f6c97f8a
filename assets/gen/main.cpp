// assetgen OUT: writes every generated texture, sprite, material and sound
// into the folder OUT, then OUT/manifest.json listing them. Procedural art
// only: nothing is read from outside.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: assetgen OUT\n";
    return 2;
  }
  std::string out = argv[1];
  try {
    std::filesystem::create_directories(out);
    std::vector<std::string> all;
    for (auto* writer : {assetgen::writeBackgrounds, assetgen::writeStageTables, assetgen::writeBlocks,
                         assetgen::writeSprites, assetgen::writeSkins, assetgen::writeMaterials,
                         assetgen::writeSounds}) {
      std::vector<std::string> files = writer(out);
      all.insert(all.end(), files.begin(), files.end());
    }
    std::ofstream m(std::filesystem::path(out) / "manifest.json", std::ios::trunc);
    m << "{\"files\": [\n";
    for (size_t i = 0; i < all.size(); ++i) m << "  \"" << all[i] << "\"" << (i + 1 < all.size() ? ",\n" : "\n");
    m << "]}\n";
    if (!m) throw std::runtime_error("cannot write the manifest");
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
