#pragma once

#include <vector>

#include "platform/sdk/AdNetworkSimulator.h"

namespace game {

// The game's own adverts, which the simulated networks show in place of downloaded ones:
// its modes, its robots and their levels.
std::vector<engine::HouseAd> houseAds();

}  // namespace game
