#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/packages/WeaponLauncher.h"

namespace engine {

// The weapons of one fighter: a list of launchers, one of them selected; shooting fires
// the selected one (its own fire rate decides whether a shot leaves).
class WeaponController : public Component {
    MM_COMPONENT(WeaponController, Component)

  public:
    static void describe(TypeBuilder<WeaponController>& t);

    std::vector<Ref<WeaponLauncher>> launchers;
    int current = 0;

    // An index outside the list is refused (logged) and the selection stays.
    void selectWeapon(int index);
    bool shoot();
    WeaponLauncher* currentLauncher() const;
};

}  // namespace engine
