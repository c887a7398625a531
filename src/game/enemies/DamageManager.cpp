#include "game/enemies/DamageManager.h"

#include "game/outcome/UIManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void DamageManager::describe(engine::TypeBuilder<DamageManager>& t) {
    t.field("Effect", &DamageManager::Effect)
        .field("destroyedvehicle", &DamageManager::destroyedvehicle)
        .field("HP", &DamageManager::HP)
        .field("objPool", &DamageManager::objPool)
        .field("LatestHit", &DamageManager::LatestHit);
    t.op("ApplyDamage", &DamageManager::receive);
}

void DamageManager::awake() {
    objPool = getComponent<engine::PoolMember>();
    fullHP_ = HP;
}

void DamageManager::onEnable() {
    wrecked_ = false;
}

void DamageManager::receive(const engine::Value& damage) {
    damage_detail::dispatch(*this, damage);
}

void DamageManager::ApplyDamage(engine::DamagePack pack) {
    if (wrecked_ || HP < 0) return;
    LatestHit = pack.Owner;
    takeDamage(pack.Damage);
}

void DamageManager::ApplyDamage(int damage) {
    if (wrecked_ || HP < 0) return;
    takeDamage(damage);
}

void DamageManager::takeDamage(int damage) {
    HP -= damage;
    if (HP <= 0) wreck();
}

void DamageManager::wreck() {
    wrecked_ = true;
    damage_detail::createWreck(*this, Effect, destroyedvehicle, false);
    if (engine::PoolMember* pool = damage_detail::poolMember(*this, objPool)) {
        // Comes out of the pool whole.
        HP = fullHP_;
        pool->returnToPool();
    } else {
        if (UIManager* ui = UIManager::instance.get()) ui->AddToVehicleReward(kVehicleReward);
        gameObject().setActive(false);
    }
    gameObject().sendMessage("OnDead", engine::SendMessageOptions::DontRequireReceiver);
}

namespace damage_detail {

engine::PoolMember* poolMember(engine::Component& receiver,
                               engine::Ref<engine::PoolMember>& found) {
    if (!found) found = receiver.getComponent<engine::PoolMember>();
    return found.get();
}

void createWreck(engine::Component& receiver, const engine::TemplateRef& effect,
                 const engine::TemplateRef& wreck, bool wreckRequired) {
    if (effect.empty()) return;
    const engine::Vec3 at = receiver.transform().position();
    const engine::Quat facing = receiver.transform().rotation();
    engine::ObjectPools& pools = engine::ObjectPools::of(receiver.world());
    pools.spawn(effect.name, at, facing);
    if (wreck.empty()) {
        if (!wreckRequired) return;
        engine::log::error(receiver.typeName(),
                           "'" + receiver.name() + "' has an explosion but no wreck to leave");
        return;
    }
    pools.spawn(wreck.name, at, facing);
}

}  // namespace damage_detail

}  // namespace game
