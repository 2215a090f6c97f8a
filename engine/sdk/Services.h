// Where the game finds the ad network and the analytics SDK of its engine.
// When the run set up none (a test world), a default local stand-in is added
// on first use: ads that fill after 500 ms, analytics kept in memory.
#pragma once

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Analytics.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

AdNetwork& adNetwork(Engine& engine);
Analytics& analytics(Engine& engine);

}  // namespace engine::sdk
