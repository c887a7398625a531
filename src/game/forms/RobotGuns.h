#pragma once

#include "platform/core/Component.h"

namespace engine {
class WeaponController;
}

namespace game {

// The robot form's twin machine guns, fired every frame "FireMachineGuns" is held (their
// launchers' fire rate decides when a shot leaves), and its rocket, fired per button press.
class RobotGuns : public engine::Component {
    MM_COMPONENT(RobotGuns, engine::Component)

  public:
    static void describe(engine::TypeBuilder<RobotGuns>& t);

    engine::Ref<engine::WeaponController> MachineGunALauncher;
    engine::Ref<engine::WeaponController> MachineGunBLauncher;
    engine::Ref<engine::WeaponController> RocketLauncher;

    void update() override;
    void RobotGunA();
    void RobotGunB();
    void FireRocketLauncher();
};

}  // namespace game
