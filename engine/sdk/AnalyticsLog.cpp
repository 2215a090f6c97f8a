/*
 * Stamps each analytics event with the engine's frame count, keeps it in a list for the world dump
 * and, when a file is set, writes it there too. Both logEvent() overloads end in append(), and
 * file and dump share toJson(), so an event has the same shape in either.
 */
#include "engine/sdk/AnalyticsLog.h"
#include "engine/platform/Platform.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine::sdk {

namespace {
nlohmann::json toJson(const AnalyticsEvent& e) {
  // Starts as an array so that an event without parameters writes [] rather than null. Pairs keep
  // the given order and any repeated names.
  nlohmann::json params = nlohmann::json::array();
  for (const Parameter& p : e.params) params.push_back({p.name, p.value});
  return {{"frame", e.frame}, {"name", e.name}, {"params", params}};
}
}  // namespace

AnalyticsLog::AnalyticsLog(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

void AnalyticsLog::logEvent(const std::string& name) { logEvent(name, {}); }

void AnalyticsLog::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  events_.push_back({engine_.frameCount(), name, parameters});
  append(events_.back());
}

void AnalyticsLog::append(const AnalyticsEvent& e) {
  if (file_.empty() || fileFailed_) return;
  // Opening and closing the file for each event flushes it, so earlier lines survive a later crash
  // of the game.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << toJson(e).dump() << "\n";
  if (!out) {
    fileFailed_ = true;
    ModuleLog(engine_.log(), "analytics").warning("cannot append to " + file_ + "; events are kept in memory only");
  }
}

void AnalyticsLog::dump(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const AnalyticsEvent& e : events_) list.push_back(toJson(e));
  root["analytics"] = list;
}

std::string analyticsFile(const Platform& platform) {
  const std::string& dir = platform.persistentDataPath();
  // An empty folder gives an empty name, which keeps the log in memory instead of writing to the
  // root folder.
  return dir.empty() ? std::string() : dir + "/analytics.jsonl";
}

}  // namespace engine::sdk
