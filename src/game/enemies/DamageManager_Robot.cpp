/*
 * Passes damage on an enemy robot to its EnemyFireGroundedRobot. Calls by the name ApplyDamage
 * arrive at receive, which hands the raw value to damage_detail::dispatch. A DamagePack is
 * forwarded to the robot, which may still refuse it, while a plain int touches only the HP kept
 * here.
 */
#include "game/enemies/DamageManager_Robot.h"

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "platform/core/Log.h"

namespace game {

void DamageManager_Robot::describe(engine::TypeBuilder<DamageManager_Robot>& t) {
    t.field("enmy", &DamageManager_Robot::enmy)
        .field("HP", &DamageManager_Robot::HP)
        .field("objPool", &DamageManager_Robot::objPool)
        .field("LatestHit", &DamageManager_Robot::LatestHit);
    t.op("ApplyDamage", &DamageManager_Robot::receive);
}

void DamageManager_Robot::awake() {
    objPool = getComponent<engine::PoolMember>();
}

void DamageManager_Robot::receive(const engine::Value& damage) {
    damage_detail::dispatch(*this, damage);
}

void DamageManager_Robot::ApplyDamage(engine::DamagePack pack) {
    HP = pack.Damage;
    // The component is searched for only while enmy is empty, then reused for later hits.
    if (!enmy) enmy = getComponent<EnemyFireGroundedRobot>();
    if (!enmy) {
        engine::log::error(kTypeName, "'" + name() + "' has no EnemyFireGroundedRobot to hurt");
        return;
    }
    enmy->ReduceEnemyHealth(static_cast<float>(pack.Damage));
}

void DamageManager_Robot::ApplyDamage(int damage) {
    // At HP 0 one more hit is still taken; below zero nothing changes.
    if (HP >= 0) HP -= damage;
}

}  // namespace game
