#pragma once

#include "game/enemies/CarDamageAi.h"
#include "game/enemies/HealthForwardingReceiver.h"

namespace game {

// Hands every projectile hit on an enemy car to its health component.
class DamageManager_Car : public HealthForwardingReceiver<DamageManager_Car, CarDamageAi> {
    MM_COMPONENT(DamageManager_Car, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DamageManager_Car>& t) { describeReceiver(t); }
};

}  // namespace game
