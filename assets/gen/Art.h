// The generated pictures and sounds, each family written by one function
// into the asset folder `out` (see engine/core/Resources.h for the layout).
#pragma once
#include <string>
#include <vector>

namespace assetgen {

/// The six colour themes, in theme order: blue, orange, green, purple, pink, red.
struct Theme {
  const char* name;
  const char* sky;    ///< light tint
  const char* table;  ///< the stage table's colour
  const char* deep;   ///< a darker accent
};
const std::vector<Theme>& themes();

/// Each writer returns the files it wrote (relative to `out`), or throws on failure.
std::vector<std::string> writeBackgrounds(const std::string& out);
std::vector<std::string> writeStageTables(const std::string& out);
std::vector<std::string> writeBlocks(const std::string& out);
std::vector<std::string> writeSprites(const std::string& out);
std::vector<std::string> writeMaterials(const std::string& out);
/// The ball skin textures and pictures and the background skin pictures (SkinArt.cpp).
std::vector<std::string> writeSkins(const std::string& out);
std::vector<std::string> writeSounds(const std::string& out);

/// Makes the folders of `file` and saves a picture there; throws on failure.
class Picture;
void savePicture(const Picture& p, const std::string& out, const std::string& relative, std::vector<std::string>& list);

}  // namespace assetgen
