#pragma once

#include <string>

#include "game/enemies/ReceiverHelpers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"

namespace game {

// What the robot's and the car's damage receivers share: every projectile hit goes to the
// health component `Health` of the enemy (the one on this object when `enmy` is not set);
// direct damage only lowers this receiver's own counter.
template <class Self, class Health>
class HealthForwardingReceiver : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    engine::Ref<Health> enmy;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;

    void awake() override { objPool = getComponent<engine::PoolMember>(); }

    // HP takes the hit's damage (not its remainder); the enemy's health loses it.
    void ApplyDamage(engine::DamagePack pack) {
        HP = pack.Damage;
        if (!enmy) enmy = getComponent<Health>();
        if (!enmy) {
            engine::log::error(Self::kTypeName, "'" + name() + "' has no " +
                                                    std::string(Health::kTypeName) + " to hurt");
            return;
        }
        enmy->ReduceEnemyHealth(static_cast<float>(pack.Damage));
    }
    void ApplyDamage(int damage) {
        if (HP >= 0) HP -= damage;
    }

  protected:
    static void describeReceiver(engine::TypeBuilder<Self>& t) {
        t.field("enmy", &HealthForwardingReceiver::enmy)
            .field("HP", &HealthForwardingReceiver::HP)
            .field("objPool", &HealthForwardingReceiver::objPool)
            .field("LatestHit", &HealthForwardingReceiver::LatestHit);
        t.op("ApplyDamage", &HealthForwardingReceiver::receive);
    }

  private:
    void receive(const engine::Value& damage) { damage_detail::dispatch(*this, damage); }
};

}  // namespace game
