// Runs the built `topple` binary headless, as the end-to-end tests do: one
// scene over a save folder, with an optional input script, and its world dump.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace testing_support {

/// The whole text of a file ("" when it cannot be read).
std::string readText(const std::string& path);

/// Seeds the save folder `dir`/data: creates it, opens its preferences store
/// (prefs.sqlite3), sets `ints` in order and commits.
void seedSave(const std::string& dir, std::initializer_list<std::pair<const char*, int>> ints);

/// Runs the binary on `scene` for `frames` frames over the save folder
/// `dir`/data, with `script` as its input script when given. Expects exit 0
/// (its standard error, kept in `dir`/err.txt, explains a failure) and returns
/// the dump written to `dir`/dump.json.
nlohmann::json runDump(const std::string& dir, const std::string& scene, int frames, const std::string& script = "");

}  // namespace testing_support
