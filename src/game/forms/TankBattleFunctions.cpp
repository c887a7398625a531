#include "game/forms/TankBattleFunctions.h"

#include "game/forms/GunFiring.h"

namespace game {

void TankBattleFunctions::describe(engine::TypeBuilder<TankBattleFunctions>& t) {
    t.field("GunALauncher", &TankBattleFunctions::GunALauncher)
        .field("GunBLauncher", &TankBattleFunctions::GunBLauncher)
        .field("RocketLauncher", &TankBattleFunctions::RocketLauncher)
        .op("TankGunA", &TankBattleFunctions::TankGunA)
        .op("TankGunB", &TankBattleFunctions::TankGunB)
        .op("TankRocketLauncher", &TankBattleFunctions::TankRocketLauncher);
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
