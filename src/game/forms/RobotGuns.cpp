#include "game/forms/RobotGuns.h"

#include "game/forms/GunFiring.h"

namespace game {

void RobotGuns::describe(engine::TypeBuilder<RobotGuns>& t) {
    t.field("MachineGunALauncher", &RobotGuns::MachineGunALauncher)
        .field("MachineGunBLauncher", &RobotGuns::MachineGunBLauncher)
        .field("RocketLauncher", &RobotGuns::RocketLauncher);
    t.op("RobotGunA", &RobotGuns::RobotGunA)
        .op("RobotGunB", &RobotGuns::RobotGunB)
        .op("FireRocketLauncher", &RobotGuns::FireRocketLauncher);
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
