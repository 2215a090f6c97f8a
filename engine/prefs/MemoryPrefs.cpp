// The in-memory preference store: a sorted map, nothing is written anywhere.
#include <map>

#include "engine/prefs/PrefsMap.h"

namespace engine {
namespace {

class MemoryPrefs final : public PrefsMap {
 public:
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void deleteKey(const std::string& key) override { values_.erase(key); }
  // Nothing to make durable.
  bool commit() override { return true; }
};

}  // namespace

std::unique_ptr<Prefs> makeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace engine
