/*
 * Owns no state of its own beyond the Platform, which it hands to the engine on construction and
 * reads back when dumping.
 */
#include "engine/platform/PlatformSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

PlatformSystem::PlatformSystem(Engine& engine, PlatformSettings settings)
    : platform_(std::move(settings), engine.log()) {
  engine.provide(platform_);
}

void PlatformSystem::dump(nlohmann::json& root) const {
  root["target_frame_rate"] = platform_.targetFrameRate();
  // Made an array up front, so no requests dumps as [] and not null.
  nlohmann::json urls = nlohmann::json::array();
  for (const UrlRequest& u : platform_.urlRequests())
    urls.push_back({{"frame", u.frame}, {"url", u.url}, {"opened", u.opened}});
  root["urls"] = urls;
}

}  // namespace engine
