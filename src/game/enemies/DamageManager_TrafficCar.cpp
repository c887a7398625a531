#include "game/enemies/DamageManager_TrafficCar.h"

#include "game/outcome/UIManager.h"

namespace game {

void DamageManager_TrafficCar::describe(engine::TypeBuilder<DamageManager_TrafficCar>& t) {
    describeHitPoints(t);
    MM_FIELDS(t, temphp);
}

void DamageManager_TrafficCar::awake() {
    objPool = getComponent<engine::PoolMember>();
    HP = temphp;
}

void DamageManager_TrafficCar::onEnable() {
    wrecked_ = false;
    temphp = HP;
}

void DamageManager_TrafficCar::wreck() {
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
