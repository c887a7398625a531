#pragma once

#include "platform/core/Component.h"

// Button components that scenes may carry but that have no behaviour of their own.
namespace game {

class WatchVideoAdmob : public engine::Component {
    MM_COMPONENT(WatchVideoAdmob, engine::Component)
};

class WatchVideoVanta : public engine::Component {
    MM_COMPONENT(WatchVideoVanta, engine::Component)
};

class AdmobRewarded : public engine::Component {
    MM_COMPONENT(AdmobRewarded, engine::Component)
};

}  // namespace game
