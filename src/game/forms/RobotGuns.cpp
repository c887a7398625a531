#include "game/forms/RobotGuns.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/packages/WeaponController.h"

namespace game {

namespace {
void fire(const engine::Ref<engine::WeaponController>& controller) {
    if (engine::WeaponController* c = controller.get()) {
        c->selectWeapon(0);
        c->shoot();
    }
}
}  // namespace

void RobotGuns::describe(engine::TypeBuilder<RobotGuns>& t) {
    t.field("MachineGunALauncher", &RobotGuns::MachineGunALauncher)
        .field("MachineGunBLauncher", &RobotGuns::MachineGunBLauncher)
        .field("RocketLauncher", &RobotGuns::RocketLauncher);
    t.op("RobotGunA", &RobotGuns::RobotGunA)
        .op("RobotGunB", &RobotGuns::RobotGunB)
        .op("FireRocketLauncher", &RobotGuns::FireRocketLauncher);
}

void RobotGuns::update() {
    if (!world().input().getButton("FireMachineGuns")) return;
    RobotGunA();
    RobotGunB();
}

void RobotGuns::RobotGunA() {
    fire(MachineGunALauncher);
}

void RobotGuns::RobotGunB() {
    fire(MachineGunBLauncher);
}

void RobotGuns::FireRocketLauncher() {
    fire(RocketLauncher);
}

}  // namespace game
