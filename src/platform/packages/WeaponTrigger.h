#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/packages/WeaponLauncher.h"

namespace engine {

// Fires a launcher every frame a named virtual button is held; the launcher's own fire rate
// paces the shots.
class WeaponTrigger : public Component {
    MM_COMPONENT(WeaponTrigger, Component)

  public:
    static void describe(TypeBuilder<WeaponTrigger>& t);

    std::string buttonName = "Fire1";
    Ref<WeaponLauncher> launcher;

    void update() override;
};

}  // namespace engine
