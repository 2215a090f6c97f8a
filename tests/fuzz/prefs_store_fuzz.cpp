// Fuzzes the SQLite preference store with the input as the store file: the
// file is opened, a few values are changed, added and deleted, the changes are
// committed, and the file is opened again.
//
// Promises checked: any file in a writable folder opens (a damaged or unusable
// one is moved aside for a fresh store); a set is seen by the next read; once
// a commit has gone through without an error line, the reopened store holds
// exactly the values the first one showed, changes included.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "fuzz_support.h"

namespace {

using Values = std::map<std::string, engine::Prefs::Value>;

const std::string& storeFolder() {
  static const std::string folder = [] {
    std::string f = fuzz_support::scratchFolder() + "/prefs";
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

size_t errorLines(const engine::Log& log) {
  size_t n = 0;
  for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Error;
  return n;
}

std::string describe(const Values& v) {
  std::ostringstream out;
  for (const auto& [key, value] : v) {
    out << "\n  '" << key << "' = ";
    if (const int* i = std::get_if<int>(&value))
      out << *i;
    else
      out << "'" << std::get<std::string>(value) << "'";
  }
  return out.str();
}

std::unique_ptr<engine::Prefs> openStore(const std::string& path, engine::Log& log, const char* when) {
  try {
    return engine::openSqlitePrefs(path, log);
  } catch (const std::exception& e) {
    fuzz_support::finding(std::string("the store could not be opened ") + when + ": " + e.what());
  }
}

// Deletes every fourth value, changes the others and adds two keys; keeps
// `expected` in step and checks that the changes read back at once.
void change(engine::Prefs& store, Values& expected) {
  const auto before = store.all();
  for (size_t i = 0; i < before.size(); ++i) {
    const std::string& key = before[i].first;
    if (i % 4 == 3) {
      store.deleteKey(key);
      expected.erase(key);
    } else if (const int* n = std::get_if<int>(&before[i].second)) {
      store.setInt(key, *n ^ 1);
      expected[key] = *n ^ 1;
    } else {
      std::string s = std::get<std::string>(before[i].second) + "+";
      store.setString(key, s);
      expected[key] = s;
    }
  }
  store.setInt("fuzz.count", 7);
  expected["fuzz.count"] = 7;
  store.setString("fuzz.note", "written by the fuzzer");
  expected["fuzz.note"] = std::string("written by the fuzzer");
  const auto now = store.all();
  if (Values(now.begin(), now.end()) != expected)
    fuzz_support::finding("the sets are not what the store reads back:" + describe({now.begin(), now.end()}) +
                          "\nexpected:" + describe(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = storeFolder();
  fuzz_support::emptyFolder(folder);
  const std::string path = folder + "/prefs.sqlite3";
  fuzz_support::writeFile(path, data, size);
  engine::Log log;
  Values expected;
  bool committed = false;
  {
    auto store = openStore(path, log, "at first");
    const auto all = store->all();
    expected = Values(all.begin(), all.end());
    change(*store, expected);
    const size_t errors = errorLines(log);
    store->commit();
    committed = errorLines(log) == errors;
  }
  auto again = openStore(path, log, "again after a commit");
  const auto all = again->all();
  if (committed && Values(all.begin(), all.end()) != expected)
    fuzz_support::finding("the reopened store lost or changed committed values:" +
                          describe({all.begin(), all.end()}) + "\nexpected:" + describe(expected));
  again.reset();
  fuzz_support::emptyFolder(folder);
  return 0;
}
