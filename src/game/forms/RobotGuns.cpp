/*
 * Passes each weapon launcher to the shared firing helper. The machine guns are polled in update,
 * which returns early when they are not held, while the rocket fires only when FireRocketLauncher
 * is called.
 */
#include "game/forms/RobotGuns.h"

#include "game/forms/GunFiring.h"

namespace game {

void RobotGuns::describe(engine::TypeBuilder<RobotGuns>& t) {
    MM_FIELDS(t, MachineGunALauncher, MachineGunBLauncher, RocketLauncher);
    MM_OPS(t, RobotGunA, RobotGunB, FireRocketLauncher);
}

void RobotGuns::update() {
    if (!machineGunsHeld(world())) return;
    RobotGunA();
    RobotGunB();
}

void RobotGuns::RobotGunA() {
    fireFirstWeapon(MachineGunALauncher);
}

void RobotGuns::RobotGunB() {
    fireFirstWeapon(MachineGunBLauncher);
}

void RobotGuns::FireRocketLauncher() {
    fireFirstWeapon(RocketLauncher);
}

}  // namespace game
