/*
 * Passes damage on an enemy car to its CarDamageAi. The op registered as ApplyDamage is receive,
 * which hands the raw value to damage_detail::dispatch. A DamagePack reaches the car's health,
 * while a plain int lowers only the HP kept here.
 */
#include "game/enemies/DamageManager_Car.h"

#include "game/enemies/CarDamageAi.h"
#include "game/enemies/DamageManager.h"
#include "platform/core/Log.h"

namespace game {

void DamageManager_Car::describe(engine::TypeBuilder<DamageManager_Car>& t) {
    t.field("enmy", &DamageManager_Car::enmy)
        .field("HP", &DamageManager_Car::HP)
        .field("objPool", &DamageManager_Car::objPool)
        .field("LatestHit", &DamageManager_Car::LatestHit);
    t.op("ApplyDamage", &DamageManager_Car::receive);
}

void DamageManager_Car::awake() {
    objPool = getComponent<engine::PoolMember>();
}

void DamageManager_Car::receive(const engine::Value& damage) {
    damage_detail::dispatch(*this, damage);
}

void DamageManager_Car::ApplyDamage(engine::DamagePack pack) {
    HP = pack.Damage;
    // Looked up on the first hit and kept, so a reference that is already set wins.
    if (!enmy) enmy = getComponent<CarDamageAi>();
    if (!enmy) {
        engine::log::error(kTypeName, "'" + name() + "' has no CarDamageAi to hurt");
        return;
    }
    enmy->ReduceEnemyHealth(static_cast<float>(pack.Damage));
}

void DamageManager_Car::ApplyDamage(int damage) {
    // HP may end below zero and then stays: 10 less 15 gives -5, and later hits are ignored.
    if (HP >= 0) HP -= damage;
}

}  // namespace game
