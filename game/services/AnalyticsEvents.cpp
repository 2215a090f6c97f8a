/*
 * Each behaviour here sends one event from its start step and keeps no record of it, so a new
 * instance that starts logs again.
 */
#include "game/services/AnalyticsEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/sdk/Services.h"

namespace game {

namespace {
// Instances keep a pointer to their row, so the table must have static lifetime. For example,
// "analy45" logs the content type "45clear".
const MilestoneEvent::Member kMilestones[] = {
    {"analy15", "15clear"},   {"analy30", "30clear"},   {"analy45", "45clear"},   {"analy60", "60clear"},
    {"analy75", "75clear"},   {"analy90", "90clear"},   {"analy105", "105clear"}, {"analy120", "120clear"},
};
}  // namespace

void analytics::onStart() {
  engine::sdk::analytics(engine()).logEvent(engine::sdk::Analytics::kEventLogin);
}

void MilestoneEvent::onStart() {
  using engine::sdk::Analytics;
  engine::sdk::analytics(engine()).logEvent(Analytics::kEventSelectContent,
                                            {{Analytics::kParameterContentType, member_->contentType}});
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<analytics>("analytics");
  // The reference captured by the factory names a table element, not a loop copy, so it stays
  // valid after the loop.
  for (const MilestoneEvent::Member& m : kMilestones)
    r.add<MilestoneEvent>(m.name, [&m] { return std::make_unique<MilestoneEvent>(m); });
});

}  // namespace game
