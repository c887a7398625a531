/*
 * Each fire call hands its own launcher to fireFirstWeapon; update repeats both machine gun calls
 * on every frame that machineGunsHeld reports true, while FireRocket is left to callers outside
 * this class.
 */
#include "game/forms/JetFunctions.h"

#include "game/forms/GunFiring.h"

namespace game {

void JetFunctions::describe(engine::TypeBuilder<JetFunctions>& t) {
    MM_FIELDS(t, MachineGunALauncher, MachineGunBLauncher, RocketLauncher);
    MM_OPS(t, FireMachineGunA, FireMachineGunB, FireRocket);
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
