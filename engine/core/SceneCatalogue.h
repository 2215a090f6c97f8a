// The list of scenes the engine can load, read from "catalogue.json" in the
// content folder: {"first": "title", "scenes": [{"name": "title", "file": "title.json"}, ...]}.
// Scene names are looked up here, never turned into paths. A scene file (and
// the catalogue) must resolve inside the folder: a symbolic link out of it is
// refused.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SceneCatalogue {
 public:
  SceneCatalogue() = default;
  /// Reads `<folder>/catalogue.json`; throws SceneError naming the file on a bad catalogue.
  static SceneCatalogue load(const std::string& folder);

  bool contains(const std::string& name) const { return files_.count(name) != 0; }
  /// The file of a scene; throws UnknownScene, or SceneError when the file
  /// leads out of the catalogue's folder through a symbolic link.
  std::string fileOf(const std::string& name) const;
  /// The scene every run starts with (the catalogue's "first").
  const std::string& first() const { return first_; }
  const std::vector<std::string>& names() const { return names_; }
  const std::string& folder() const { return folder_; }

  /// For tests: a catalogue over explicit files.
  void add(const std::string& name, const std::string& file);
  void setFirst(const std::string& name) { first_ = name; }

 private:
  std::string folder_;
  std::string first_;
  std::vector<std::string> names_;
  std::map<std::string, std::string> files_;
  std::set<std::string> listed_;  // scenes of the catalogue file, whose files stay in its folder
};

}  // namespace engine
