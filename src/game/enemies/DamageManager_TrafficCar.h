#pragma once

#include "game/enemies/HitPointReceiver.h"

namespace game {

// Hit points of a traffic car that pays the traffic-car reward when wrecked and comes back
// whole: a wrecked car is hidden (or returned to its pool) with its full hit points.
class DamageManager_TrafficCar : public HitPointReceiver<DamageManager_TrafficCar> {
    MM_COMPONENT(DamageManager_TrafficCar, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DamageManager_TrafficCar>& t);

    static constexpr int kReward = 100;

    // Full hit points.
    int temphp = 100;

    void awake() override;
    void onEnable() override;

  private:
    friend class HitPointReceiver<DamageManager_TrafficCar>;
    void wreck();
};

}  // namespace game
