#pragma once

#include "platform/core/Component.h"

namespace engine {

// A missile launcher mounted on a robot. Firing comes in a later change; for now it only
// carries whether its missiles home on their target.
class WeaponLauncher : public Component {
    MM_COMPONENT(WeaponLauncher, Component)

  public:
    static void describe(TypeBuilder<WeaponLauncher>& t);

    bool homing = false;
};

}  // namespace engine
