#include "game/enemies/DamageManager_TrafficCar.h"

#include "game/enemies/DamageManager.h"
#include "game/outcome/UIManager.h"

namespace game {

void DamageManager_TrafficCar::describe(engine::TypeBuilder<DamageManager_TrafficCar>& t) {
    t.field("Effect", &DamageManager_TrafficCar::Effect)
        .field("destroyedvehicle", &DamageManager_TrafficCar::destroyedvehicle)
        .field("HP", &DamageManager_TrafficCar::HP)
        .field("objPool", &DamageManager_TrafficCar::objPool)
        .field("LatestHit", &DamageManager_TrafficCar::LatestHit)
        .field("temphp", &DamageManager_TrafficCar::temphp);
    t.op("ApplyDamage", &DamageManager_TrafficCar::receive);
}

void DamageManager_TrafficCar::awake() {
    objPool = getComponent<engine::PoolMember>();
    HP = temphp;
}

void DamageManager_TrafficCar::onEnable() {
    wrecked_ = false;
    temphp = HP;
}

void DamageManager_TrafficCar::receive(const engine::Value& damage) {
    damage_detail::dispatch(*this, damage);
}

void DamageManager_TrafficCar::ApplyDamage(engine::DamagePack pack) {
    if (wrecked_ || HP < 0) return;
    LatestHit = pack.Owner;
    takeDamage(pack.Damage);
}

void DamageManager_TrafficCar::ApplyDamage(int damage) {
    if (wrecked_ || HP < 0) return;
    takeDamage(damage);
}

void DamageManager_TrafficCar::takeDamage(int damage) {
    HP -= damage;
    if (HP <= 0) wreck();
}

void DamageManager_TrafficCar::wreck() {
    wrecked_ = true;
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kReward, false);
    damage_detail::createWreck(*this, Effect, destroyedvehicle, true);
    // Restored on both paths: a pooled car is shown again with what it has now as its full
    // hit points, so it must go back whole too.
    HP = temphp;
    if (engine::PoolMember* pool = damage_detail::poolMember(*this, objPool)) {
        pool->returnToPool();
    } else {
        gameObject().setActive(false);
    }
    gameObject().sendMessage("OnDead", engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
