// The local analytics SDK: keeps every event in memory (the world dump shows
// them under "analytics": {"frame", "name", "params": [[name, value], ...]})
// and, when given a file, appends each event to it as one JSON line:
//   {"frame": 12, "name": "select_content", "params": [["content_type", "VideoAd"], ...]}
// A file that cannot be written logs one line and is not tried again; the
// events stay in memory.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/sdk/Analytics.h"

namespace engine::sdk {

struct AnalyticsEvent {
  uint64_t frame = 0;
  std::string name;
  std::vector<Parameter> params;
};

class AnalyticsLog : public EngineSystem, public Analytics {
 public:
  /// `file` empty: memory only.
  explicit AnalyticsLog(Engine& engine, std::string file = "");

  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::string& file() const { return file_; }
  void dump(nlohmann::json& root) const override;

 private:
  void append(const AnalyticsEvent& e);
  Engine& engine_;
  std::string file_;
  bool fileFailed_ = false;
  std::vector<AnalyticsEvent> events_;
};

/// The usual file of a run: "analytics.jsonl" in the persistent data folder.
std::string analyticsFile(const Platform& platform);

}  // namespace engine::sdk
