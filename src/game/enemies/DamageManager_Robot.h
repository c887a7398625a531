#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/ObjectPool.h"

namespace game {

class EnemyFireGroundedRobot;

// Hands every projectile hit on an enemy robot to its health component. Direct damage only
// lowers this receiver's own counter.
class DamageManager_Robot : public engine::Component {
    MM_COMPONENT(DamageManager_Robot, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<DamageManager_Robot>& t);

    // Null: the one on this object.
    engine::Ref<EnemyFireGroundedRobot> enmy;
    int HP = 100;
    engine::Ref<engine::PoolMember> objPool;
    ObjectRef LatestHit;

    void awake() override;

    // HP takes the hit's damage (not its remainder); the robot's health loses it.
    void ApplyDamage(engine::DamagePack pack);
    void ApplyDamage(int damage);

  private:
    void receive(const engine::Value& damage);
};

}  // namespace game
