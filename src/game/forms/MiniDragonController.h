#pragma once

#include "game/forms/DragonFlightBase.h"

namespace game {

// The mini dragons' flight: hold-to-climb and hold-to-descend (or a height slider) lift
// the body, the stick yaws it and pushes it forwards or back, and the dragon banks with
// the stick. Each time the form comes in, one more enemy car follows 2 s later.
class MiniDragonController : public DragonFlightBase {
    MM_COMPONENT(MiniDragonController, DragonFlightBase)

  public:
    static void describe(engine::TypeBuilder<MiniDragonController>& t);

    void UpHeli(bool control) { Up = control; }
    void DownHeli(bool control) { Down = control; }
    void LateEnemySpawn();

    void onEnable() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
