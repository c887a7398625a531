#pragma once

#include "game/ads/RewardedVideoButton.h"

namespace game {

// A rewarded-video button that relies entirely on the ad manager: as its routine starts it
// asks the manager to load videos when none is available.
class WatchVideoHelper : public RewardedVideoButton {
    MM_COMPONENT(WatchVideoHelper, RewardedVideoButton)
};

}  // namespace game
