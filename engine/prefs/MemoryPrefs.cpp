// The in-memory preference store: a sorted map, nothing is written anywhere.
#include <map>

#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

class MemoryPrefs final : public Prefs {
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
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void deleteKey(const std::string& key) override { values_.erase(key); }

  std::vector<std::pair<std::string, Value>> all() const override {
    return {values_.begin(), values_.end()};
  }

  // Nothing to make durable.
  void commit() override {}

 private:
  std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<Prefs> makeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace engine
