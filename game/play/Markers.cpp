/*
 * Registers the one Marker class under each listed name, so a new marker needs only another entry
 * in the list.
 */
#include "game/play/Markers.h"

#include "engine/core/Registry.h"

namespace game {

const std::vector<std::string>& markerNames() {
  static const std::vector<std::string> names = {"ground_water1", "ground_water2", "rising_particle1",
                                                 "rising_particle2"};
  return names;
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  for (const std::string& name : markerNames()) r.add<Marker>(name);
});
}  // namespace

}  // namespace game
