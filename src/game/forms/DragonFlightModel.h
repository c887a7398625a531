#pragma once

#include "game/forms/DragonFlightBase.h"

namespace game {

class DragonFlyController;

// The dragon's flight: the mini dragon's force model run every physics step, with a yaw
// that weakens at full forward stick. Touching anything but a barrel lands the dragon.
// The engine force keeps its scene value until the height slider or the speed keys move it.
class DragonFlightModel : public DragonFlightBase {
    MM_COMPONENT(DragonFlightModel, DragonFlightBase)

  public:
    static void describe(engine::TypeBuilder<DragonFlightModel>& t);

    engine::Ref<DragonFlyController> dragonfly;

    void DragonUp(bool control) { Up = control; }
    void DragonDown(bool control) { Down = control; }

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
