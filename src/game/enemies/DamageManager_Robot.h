#pragma once

#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/HealthForwardingReceiver.h"

namespace game {

// Hands every projectile hit on an enemy robot to its health component.
class DamageManager_Robot
    : public HealthForwardingReceiver<DamageManager_Robot, EnemyFireGroundedRobot> {
    MM_COMPONENT(DamageManager_Robot, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DamageManager_Robot>& t) { describeReceiver(t); }
};

}  // namespace game
