/*
 * Sets up and wrecks an object with hit points: awake keeps the starting HP, onEnable clears the
 * wrecked flag for the next use, and wreck either refills and returns a pooled object or hides a
 * loose one.
 */
#include "game/enemies/DamageManager.h"

#include "game/outcome/UIManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void DamageManager::awake() {
    objPool = getComponent<engine::PoolMember>();
    fullHP_ = HP;
}

void DamageManager::onEnable() {
    wrecked_ = false;
}

void DamageManager::wreck() {
    damage_detail::createWreck(*this, Effect, destroyedvehicle, false);
    if (engine::PoolMember* pool = damage_detail::poolMember(*this, objPool)) {
        // Comes out of the pool whole.
        HP = fullHP_;
        pool->returnToPool();
    } else {
        if (UIManager* ui = UIManager::instance.get()) ui->AddToVehicleReward(kVehicleReward);
        gameObject().setActive(false);
    }
    // Sent on both paths; an object with no handler for OnDead is accepted.
    gameObject().sendMessage("OnDead", engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
