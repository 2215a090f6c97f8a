// The preference store at open: the whole open of a store the size the game
// keeps (a few hundred keys), and the file check it runs, the full integrity
// check against the quick check it replaced, on the same file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A store like a long-played save: a clear flag per stage, the counters and
// a few strings, 300 keys in all, closed so everything is in the main file.
struct SavedStore {
  SavedStore() {
    dir = fs::temp_directory_path() / "topple-prefs-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.sqlite3").string();
    engine::Log log;
    auto prefs = engine::openSqlitePrefs(path, log);
    for (int i = 1; i <= 280; ++i) prefs->setInt("clearokay" + std::to_string(i), 1);
    for (int i = 1; i <= 15; ++i) prefs->setString("LEVELpage" + std::to_string(i), "LEVEL" + std::to_string(i));
    for (const char* key : {"clearpoint", "Playcount", "skinpoint", "firstload", "lastplayscene"})
      prefs->setInt(key, 7);
  }
  ~SavedStore() { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

void BM_OpenStore(benchmark::State& state) {
  SavedStore store;
  for (auto _ : state) {
    engine::Log log;
    auto prefs = engine::openSqlitePrefs(store.path, log);
    benchmark::DoNotOptimize(prefs->getInt("clearpoint"));
  }
  state.SetLabel("300 keys: check, read, prepare, close");
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

void checkFile(benchmark::State& state, const char* pragma) {
  SavedStore store;
  sqlite3* db = nullptr;
  sqlite3_open_v2(store.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
}

void BM_IntegrityCheck(benchmark::State& state) { checkFile(state, "PRAGMA integrity_check(10)"); }
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMicrosecond);

void BM_QuickCheck(benchmark::State& state) { checkFile(state, "PRAGMA quick_check"); }
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
