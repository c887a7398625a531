#pragma once

#include "platform/core/Component.h"

namespace engine {
class WeaponController;
}

namespace game {

// The jet's guns: both machine guns fire while "FireMachineGuns" is held (their launchers'
// fire rate paces the shots); the rocket button fires one rocket per press.
class JetFunctions : public engine::Component {
    MM_COMPONENT(JetFunctions, engine::Component)

  public:
    static void describe(engine::TypeBuilder<JetFunctions>& t);

    engine::Ref<engine::WeaponController> MachineGunALauncher;
    engine::Ref<engine::WeaponController> MachineGunBLauncher;
    engine::Ref<engine::WeaponController> RocketLauncher;

    void FireMachineGunA();
    void FireMachineGunB();
    void FireRocket();

    void update() override;
};

}  // namespace game
