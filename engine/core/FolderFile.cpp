/*
 * Looks up files by name inside a content folder and turns away names that lead out of it, judged
 * on canonical paths.
 */
#include "engine/core/FolderFile.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

bool resolvesInside(const std::string& folder, const std::string& file) {
  std::error_code ec;
  fs::path realFolder = fs::canonical(folder, ec);
  if (ec) return false;
  fs::path realFile = fs::canonical(file, ec);
  if (ec) return false;
  // Compared part by part, so "assets2/x" is not inside "assets".
  auto [f, _] = std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
  // Inside means every folder part matched: "/a/assets" runs out against "/a/assets/x", but stops
  // early against "/a/assets2/x".
  return f == realFolder.end();
}

std::string fileInFolder(const std::string& folder, const std::string& name) {
  std::string file = folder + "/" + name;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || !resolvesInside(folder, file)) return "";
  return file;
}

}  // namespace engine
