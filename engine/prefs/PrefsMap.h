// The reading side shared by the preference stores: every value is kept in
// memory, so reads never touch the disk and a set is seen at once.
#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace engine {

class PrefsMap : public Prefs {
 public:
  int getInt(const std::string& key, int def) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
  }

  std::string getString(const std::string& key, const std::string& def) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
  }

  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }

  std::vector<std::pair<std::string, Value>> all() const override { return {values_.begin(), values_.end()}; }

 protected:
  std::map<std::string, Value> values_;
};

}  // namespace engine
