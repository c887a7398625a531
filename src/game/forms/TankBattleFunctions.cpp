#include "game/forms/TankBattleFunctions.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/packages/WeaponController.h"

namespace game {

namespace {

void fireFirstWeapon(engine::WeaponController* controller) {
    if (!controller) return;
    controller->selectWeapon(0);
    controller->shoot();
}

}  // namespace

void TankBattleFunctions::describe(engine::TypeBuilder<TankBattleFunctions>& t) {
    t.field("GunALauncher", &TankBattleFunctions::GunALauncher)
        .field("GunBLauncher", &TankBattleFunctions::GunBLauncher)
        .field("RocketLauncher", &TankBattleFunctions::RocketLauncher)
        .op("TankGunA", &TankBattleFunctions::TankGunA)
        .op("TankGunB", &TankBattleFunctions::TankGunB)
        .op("TankRocketLauncher", &TankBattleFunctions::TankRocketLauncher);
}

void TankBattleFunctions::TankGunA() {
    fireFirstWeapon(GunALauncher.get());
}

void TankBattleFunctions::TankGunB() {
    fireFirstWeapon(GunBLauncher.get());
}

void TankBattleFunctions::TankRocketLauncher() {
    fireFirstWeapon(RocketLauncher.get());
}

void TankBattleFunctions::update() {
    if (!world().input().getButton("FireMachineGuns")) return;
    TankGunA();
    TankGunB();
}

}  // namespace game
