/*
 * Turns table rows into typed values and sorts out those that do not match their kind. Each read()
 * files a key under values or kept, and queues a repair when the row should be rewritten; it also
 * collects the names that report() logs after the last row. Rows may share a key, so read() also
 * undoes what an earlier row left behind.
 */
#include "engine/prefs/SqliteRows.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"

namespace engine::sqlite_store {
namespace {

// Text and blobs are taken byte for byte; null and numbers give nullopt, where SQLite would
// otherwise convert a number to text.
std::optional<std::string> textColumn(sqlite3_stmt* s, int col) {
  const int type = sqlite3_column_type(s, col);
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
  const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, col))
                                          : sqlite3_column_blob(s, col);
  // Asked for after the pointer, because fetching the text can convert it and change its length.
  const int size = sqlite3_column_bytes(s, col);
  // SQLite returns a null pointer for an empty blob; that is an empty string, not a missing value.
  if (!bytes || size <= 0) return std::string();
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

std::optional<int64_t> intColumn(sqlite3_stmt* s, int col) {
  if (sqlite3_column_type(s, col) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(s, col);
}

bool fitsInt(int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// "a, b, c and 4 more": the keys a line names, at most five.
std::string listed(const std::vector<std::string>& keys) {
  // Seven keys a to g give "a, b, c, d, e and 2 more".
  constexpr size_t kShown = 5;
  std::string text;
  for (size_t i = 0; i < keys.size() && i < kShown; ++i) text += (i ? ", " : "") + keys[i];
  if (keys.size() > kShown) text += " and " + std::to_string(keys.size() - kShown) + " more";
  return text;
}

std::string count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void RowReader::read(sqlite3_stmt* row) {
  std::optional<std::string> key = textColumn(row, 0);
  if (!key) return;  // no key: nothing any read could ask for
  const std::optional<int64_t> kind = intColumn(row, 1);
  const std::optional<int64_t> ival = intColumn(row, 2);
  const std::optional<std::string> sval = textColumn(row, 3);

  std::optional<Prefs::Value> value;
  bool rewrite = false;
  // The order of the branches matters: a value in the column that kind names wins, and the other
  // column is tried only after that. A missing kind equals neither constant and falls through to
  // the last branch.
  if (kind == kKindInt && ival && fitsInt(*ival)) {
    value = static_cast<int>(*ival);
  } else if (kind == kKindString && sval) {
    value = *sval;
  } else if (kind == kKindInt && !ival && sval) {
    value = *sval;  // an int row holding only a string
    rewrite = true;
  } else if (kind == kKindString && ival && fitsInt(*ival)) {
    value = static_cast<int>(*ival);  // a string row holding only an int
    rewrite = true;
  } else if ((kind == kKindInt || kind == kKindString) && ival) {
    // The API holds 32-bit ints: neither truncated nor clamped, the value is
    // read as absent and kept in the file until the game sets the key.
    outOfRange_.push_back(*key + " = " + std::to_string(*ival));
  } else {
    unreadable_.push_back(kind == kKindInt || kind == kKindString
                              ? *key + " (no value)"
                              : *key + " (kind " + (kind ? std::to_string(*kind) : std::string("missing")) + ")");
  }

  // An unreadable duplicate does not displace a value already read for the key.
  if (!value) {
    if (!contents_.values.count(*key)) contents_.kept.insert(*key);
    return;
  }
  contents_.kept.erase(*key);
  contents_.values[*key] = *value;
  if (rewrite) {
    byWhatTheyHold_.push_back(*key);
    contents_.repairs[*key] = *value;
  } else {
    // This row is fine as stored, so a repair queued by an earlier duplicate must go, or it would
    // write the older value over this one.
    contents_.repairs.erase(*key);
  }
}

void RowReader::report(const std::string& path, const ModuleLog& log) const {
  const std::string store = "preferences store " + path + ": ";
  if (!byWhatTheyHold_.empty())
    log.warning(store + count(byWhatTheyHold_.size(), "value", "values") +
                " stored under the other kind, read as what it holds and stored again under its own: " +
                listed(byWhatTheyHold_));
  if (!outOfRange_.empty())
    log.warning(store + count(outOfRange_.size(), "int", "ints") +
                " beyond the 32-bit range, read as absent and left in the file as stored: " + listed(outOfRange_));
  if (!unreadable_.empty())
    log.warning(store + count(unreadable_.size(), "row", "rows") +
                " with no value this build can read, read as absent and left in the file as stored: " +
                listed(unreadable_));
}

}  // namespace engine::sqlite_store
