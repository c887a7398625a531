/*
 * Launches the missile once and turns its first contact with the player into damage, an effect and
 * removal. The three trigger handlers all ask claimPlayer first, and the `once` flag it keeps
 * makes whichever contact comes first decide the outcome. Removal is scheduled twice, by lifetime
 * at launch and by land after a hit.
 */
#include "game/enemies/EnemyMissileObject.h"

#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void EnemyMissileObject::describe(engine::TypeBuilder<EnemyMissileObject>& t) {
    MM_FIELDS(t, Lifetime, Speed, HitParticles, once, PlayerDamageCounter);
}

void EnemyMissileObject::start() {
    if (auto* body = getComponent<engine::Rigidbody>()) {
        // Speed is an impulse, not a velocity, so the resulting flight speed also depends on the
        // body's mass.
        body->addForce(transform().forward() * Speed, engine::ForceMode::Impulse);
    } else {
        engine::log::error(kTypeName, "'" + name() + "' has no rigidbody to launch");
    }
    world().destroy(gameObject(), Lifetime);
}

bool EnemyMissileObject::claimPlayer(const engine::Collider& other) {
    if (once || !other.gameObject().compareTag("Player")) return false;
    // Set before the caller acts, because the missile lives on for kEndDelay and further contacts
    // can still arrive.
    once = true;
    return true;
}

void EnemyMissileObject::land(const engine::Collider& other, float rise) {
    if (!HitParticles.empty()) {
        const engine::Transform& at = other.gameObject().transform();
        world().instantiate(HitParticles, at.position() + engine::Vec3{0, rise, 0}, at.rotation());
    }
    world().destroy(gameObject(), kEndDelay);
}

void EnemyMissileObject::onTriggerEnter(engine::Collider& other) {
    if (!claimPlayer(other)) return;
    if (GameManager* session = GameManager::instance.get()) {
        session->ReducePlayerHealth(kPlayerDamage);
    }
    land(other, kEnterEffectRise);
}

void EnemyMissileObject::onTriggerStay(engine::Collider& other) {
    if (claimPlayer(other)) land(other, kContactEffectRise);
}

void EnemyMissileObject::onTriggerExit(engine::Collider& other) {
    if (claimPlayer(other)) land(other, kContactEffectRise);
}

}  // namespace game
