/*
 * Polls a named button on each update and, while it is held, asks a live, active and enabled
 * launcher to shoot.
 */
#include "platform/packages/WeaponTrigger.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace engine {

void WeaponTrigger::describe(TypeBuilder<WeaponTrigger>& t) {
    MM_FIELDS(t, buttonName, launcher);
}

void WeaponTrigger::update() {
    if (!world().input().getButton(buttonName)) return;
    if (WeaponLauncher* l = launcher.get(); l && l->isActiveAndEnabled()) l->shoot();
}

}  // namespace engine
