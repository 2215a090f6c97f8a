// Reading the rows of the preference table. A row's `kind` says which column
// holds its value (`ival` or `sval`). A row whose value cannot be taken as its
// kind says is read by what it holds, or read as absent and left in the file
// as it is; either way a line names it.
#pragma once
#include <string>
#include <vector>

#include "engine/prefs/SqliteStoreFile.h"

namespace engine::sqlite_store {

// The `kind` column: which of `ival` / `sval` holds the value.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

class RowReader {
 public:
  explicit RowReader(Contents& contents) : contents_(contents) {}

  /// Reads the current row of a `SELECT key, kind, ival, sval` statement into
  /// the contents. Of two rows with one key (only a damaged file has them) the
  /// later one read wins, unless it cannot be read and the earlier one can.
  void read(sqlite3_stmt* row);
  /// One line for each sort of row that was not read as it is stored.
  void report(const std::string& path, const ModuleLog& log) const;

 private:
  Contents& contents_;
  std::vector<std::string> byWhatTheyHold_;  // rewritten with the kind of what they hold
  std::vector<std::string> outOfRange_;      // ints the store's 32-bit API cannot return
  std::vector<std::string> unreadable_;      // no value this build can take
};

}  // namespace engine::sqlite_store
