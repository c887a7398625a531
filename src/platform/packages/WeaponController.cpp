/*
 * Fires the launcher at the index held in current. Since current is a public field that can bypass
 * the check in selectWeapon, currentLauncher checks the range again on each use.
 */
#include "platform/packages/WeaponController.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

void WeaponController::describe(TypeBuilder<WeaponController>& t) {
    MM_FIELDS(t, launchers, current);
    MM_OPS(t, selectWeapon, shoot);
}

void WeaponController::selectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(launchers.size())) {
        log::error("WeaponController", "no weapon " + std::to_string(index) + " on '" + name() +
                                           "' (it has " + std::to_string(launchers.size()) + ")");
        return;
    }
    current = index;
}

WeaponLauncher* WeaponController::currentLauncher() const {
    if (current < 0 || current >= static_cast<int>(launchers.size())) return nullptr;
    return launchers[static_cast<size_t>(current)].get();
}

bool WeaponController::shoot() {
    WeaponLauncher* launcher = currentLauncher();
    // False when no launcher is found or when the launcher itself refuses the shot.
    return launcher && launcher->shoot();
}

}  // namespace engine
