// Markers: empty behaviours that name what a scene object is for
// (`ground_water1`, `ground_water2`, `rising_particle1`, `rising_particle2`).
// They do nothing; what such objects show comes from the scene.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class Marker : public engine::Behaviour {};

/// The marker class names, in table order.
const std::vector<std::string>& markerNames();

}  // namespace game
