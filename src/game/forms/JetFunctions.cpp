#include "game/forms/JetFunctions.h"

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

void JetFunctions::describe(engine::TypeBuilder<JetFunctions>& t) {
    t.field("MachineGunALauncher", &JetFunctions::MachineGunALauncher)
        .field("MachineGunBLauncher", &JetFunctions::MachineGunBLauncher)
        .field("RocketLauncher", &JetFunctions::RocketLauncher)
        .op("FireMachineGunA", &JetFunctions::FireMachineGunA)
        .op("FireMachineGunB", &JetFunctions::FireMachineGunB)
        .op("FireRocket", &JetFunctions::FireRocket);
}

void JetFunctions::FireMachineGunA() {
    fireFirstWeapon(MachineGunALauncher.get());
}

void JetFunctions::FireMachineGunB() {
    fireFirstWeapon(MachineGunBLauncher.get());
}

void JetFunctions::FireRocket() {
    fireFirstWeapon(RocketLauncher.get());
}

void JetFunctions::update() {
    if (!world().input().getButton("FireMachineGuns")) return;
    FireMachineGunA();
    FireMachineGunB();
}

}  // namespace game
