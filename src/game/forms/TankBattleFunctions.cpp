/*
 * Passes the tank's launchers to the shared firing helper. Both cannons are tried in every update
 * while the fire control is held, whereas the rocket is kept out of update and needs its own call.
 */
#include "game/forms/TankBattleFunctions.h"

#include "game/forms/GunFiring.h"

namespace game {

void TankBattleFunctions::describe(engine::TypeBuilder<TankBattleFunctions>& t) {
    MM_FIELDS(t, GunALauncher, GunBLauncher, RocketLauncher);
    MM_OPS(t, TankGunA, TankGunB, TankRocketLauncher);
}

void TankBattleFunctions::TankGunA() {
    fireFirstWeapon(GunALauncher);
}

void TankBattleFunctions::TankGunB() {
    fireFirstWeapon(GunBLauncher);
}

void TankBattleFunctions::TankRocketLauncher() {
    fireFirstWeapon(RocketLauncher);
}

void TankBattleFunctions::update() {
    if (!machineGunsHeld(world())) return;
    TankGunA();
    TankGunB();
}

}  // namespace game
