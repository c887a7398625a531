#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"

namespace game {

class CarDamageAi;

// Hands every projectile hit on an enemy car to its health component. Direct damage only
// lowers this receiver's own counter.
class DamageManager_Car : public engine::Component {
    MM_COMPONENT(DamageManager_Car, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<DamageManager_Car>& t);

    // Null: the one on this object.
    engine::Ref<CarDamageAi> enmy;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;

    void awake() override;

    // HP takes the hit's damage (not its remainder); the car's health loses it.
    void ApplyDamage(engine::DamagePack pack);
    void ApplyDamage(int damage);

  private:
    void receive(const engine::Value& damage);
};

}  // namespace game
