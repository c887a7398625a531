#pragma once

#include "game/enemies/HitPointReceiver.h"

namespace game {

// Hit points of a traffic car or another destructible prop. When they run out the object
// is wrecked: explosion and wreck appear in its place, then it is hidden with the vehicle
// reward, or, when it belongs to a pool, goes back to its pool without one.
class DamageManager : public HitPointReceiver<DamageManager> {
    MM_COMPONENT(DamageManager, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DamageManager>& t) { describeHitPoints(t); }

    static constexpr int kVehicleReward = 50;

    void awake() override;
    void onEnable() override;

  private:
    friend class HitPointReceiver<DamageManager>;
    void wreck();

    int fullHP_ = 100;
};

}  // namespace game
