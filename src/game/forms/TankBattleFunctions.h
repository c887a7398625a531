#pragma once

#include "platform/core/Component.h"

namespace engine {
class WeaponController;
}

namespace game {

// The tank's guns: both cannons fire while "FireMachineGuns" is held (their launchers'
// fire rate paces the shots); the rocket button fires one rocket per press.
class TankBattleFunctions : public engine::Component {
    MM_COMPONENT(TankBattleFunctions, engine::Component)

  public:
    static void describe(engine::TypeBuilder<TankBattleFunctions>& t);

    engine::Ref<engine::WeaponController> GunALauncher;
    engine::Ref<engine::WeaponController> GunBLauncher;
    engine::Ref<engine::WeaponController> RocketLauncher;

    void TankGunA();
    void TankGunB();
    void TankRocketLauncher();

    void update() override;
};

}  // namespace game
