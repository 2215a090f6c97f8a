/*
 * Turns a JSON list of scenes into a map from scene name to file path, stopping with an exception
 * at the first bad entry. Loading checks only the form of each scene's file name; whether that
 * file resolves inside the folder is checked each time its path is asked for. Scenes added
 * directly, not from the list, skip that check.
 */
#include "engine/core/SceneCatalogue.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/FolderFile.h"
#include "engine/core/Json.h"

namespace engine {

namespace {
/// Refuses a file of the folder that exists but, through a symbolic link, leads out of it.
void checkInside(const std::string& folder, const std::string& file, const std::string& what) {
  // With an error code, exists() reports failure without throwing; a file that is missing passes
  // here.
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !resolvesInside(folder, file))
    throw SceneError(file + ": cannot open the " + what + ": it resolves outside the folder " + folder);
}
}  // namespace

SceneCatalogue SceneCatalogue::load(const std::string& folder) {
  SceneCatalogue cat;
  cat.folder_ = folder;
  std::string file = (std::filesystem::path(folder) / "catalogue.json").string();
  checkInside(folder, file, "scene catalogue");
  nlohmann::json j = readContentJson(file, "scene catalogue");
  JsonCursor root(j, file, "");
  root.allowOnly({"first", "scenes"});
  std::string first = root.child("first").asString();
  JsonCursor scenes = root.child("scenes");
  // `f` is a plain name (checked below), so joining is appending it.
  const std::string inFolder = (std::filesystem::path(folder) / "").string();
  for (size_t i = 0; i < scenes.arraySize(); ++i) {
    JsonCursor s = scenes.at(i);
    s.allowOnly({"name", "file"});
    std::string name = s.child("name").asString();
    std::string f = s.child("file").asString();
    // Scene files sit directly in the catalogue's folder.
    if (f.empty() || f.find('/') != std::string::npos || f.find('\\') != std::string::npos || f == "." ||
        f == "..")
      s.child("file").fail("a scene file is a plain file name in the catalogue's folder");
    // Has to come before add(), which would replace the earlier entry without a word.
    if (cat.contains(name)) s.child("name").fail("scene '" + name + "' is listed twice");
    cat.add(name, inFolder + f);
    // Has to follow add(), which takes the name out of listed_; the other way round, fileOf()
    // would skip its folder check.
    cat.listed_.insert(name);
  }
  if (!cat.contains(first)) root.child("first").fail("first scene '" + first + "' is not in the catalogue");
  cat.first_ = first;
  return cat;
}

std::string SceneCatalogue::fileOf(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw UnknownScene(name);
  if (listed_.count(name)) checkInside(folder_, it->second, "scene file");
  return it->second;
}

void SceneCatalogue::add(const std::string& name, const std::string& file) {
  // Tested before files_ gets the name, so adding a scene again changes its file but keeps its
  // single place in names_.
  if (!files_.count(name)) names_.push_back(name);
  listed_.erase(name);
  files_[name] = file;
  if (first_.empty()) first_ = name;
}

}  // namespace engine
