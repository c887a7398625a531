#pragma once

#include "game/menus/jellyeffect.h"

namespace game {

// The mode cards' stronger, quicker jelly pulse.
class jellyeffect_mode : public jellyeffect {
    MM_COMPONENT(jellyeffect_mode, jellyeffect)

  protected:
    const Pulse& pulse() const override {
        static constexpr Pulse kPulse{{0.7f, 0.8f}, 0.3f, {0.8f, 0.7f}, 0.6f};
        return kPulse;
    }
};

}  // namespace game
