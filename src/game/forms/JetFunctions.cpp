#include "game/forms/JetFunctions.h"

#include "game/forms/GunFiring.h"

namespace game {

void JetFunctions::describe(engine::TypeBuilder<JetFunctions>& t) {
    t.field("MachineGunALauncher", &JetFunctions::MachineGunALauncher)
        .field("MachineGunBLauncher", &JetFunctions::MachineGunBLauncher)
        .field("RocketLauncher", &JetFunctions::RocketLauncher)
        .op("FireMachineGunA", &JetFunctions::FireMachineGunA)
        .op("FireMachineGunB", &JetFunctions::FireMachineGunB)
        .op("FireRocket", &JetFunctions::FireRocket);
}

void JetFunctions::FireMachineGunA() {
    fireFirstWeapon(MachineGunALauncher);
}

void JetFunctions::FireMachineGunB() {
    fireFirstWeapon(MachineGunBLauncher);
}

void JetFunctions::FireRocket() {
    fireFirstWeapon(RocketLauncher);
}

void JetFunctions::update() {
    if (!machineGunsHeld(world())) return;
    FireMachineGunA();
    FireMachineGunB();
}

}  // namespace game
