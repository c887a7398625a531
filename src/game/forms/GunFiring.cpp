/*
 * Polls the machine-gun button and fires weapon 0, selecting it before every shot so the result
 * does not depend on an earlier selection.
 */
#include "game/forms/GunFiring.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace game {

void fireFirstWeapon(const engine::Ref<engine::WeaponController>& controller) {
    if (engine::WeaponController* c = controller.get()) {
        c->selectWeapon(0);
        c->shoot();
    }
}

bool machineGunsHeld(engine::World& world) {
    return world.input().getButton(kFireMachineGuns);
}

}  // namespace game
