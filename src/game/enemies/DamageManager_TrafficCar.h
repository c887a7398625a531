#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"
#include "platform/scene/Template.h"

namespace game {

// Hit points of a traffic car that pays the traffic-car reward when wrecked and comes back
// whole: a wrecked car is hidden (or returned to its pool) with its full hit points.
class DamageManager_TrafficCar : public engine::Component {
    MM_COMPONENT(DamageManager_TrafficCar, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<DamageManager_TrafficCar>& t);

    static constexpr int kReward = 100;

    engine::TemplateRef Effect;
    engine::TemplateRef destroyedvehicle;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;
    // Full hit points.
    int temphp = 100;

    void awake() override;
    void onEnable() override;

    void ApplyDamage(engine::DamagePack pack);
    void ApplyDamage(int damage);

  private:
    void receive(const engine::Value& damage);
    void takeDamage(int damage);
    void wreck();

    bool wrecked_ = false;
};

}  // namespace game
