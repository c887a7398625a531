/*
 * Launches the missile with one impulse and lets its first contact tagged "Player" or "head" deal
 * damage and remove it. A contact with another tag leaves `spent_` unset, so the missile can still
 * hit later.
 */
#include "game/enemies/EnemyMissileObject_1.h"

#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

void hurtPlayer(float damage) {
    if (GameManager* session = GameManager::instance.get()) session->ReducePlayerHealth(damage);
}

}  // namespace

void EnemyMissileObject_1::describe(engine::TypeBuilder<EnemyMissileObject_1>& t) {
    MM_FIELDS(t, Lifetime, Speed, blast, once);
    MM_OPS(t, delaydestroy);
}

void EnemyMissileObject_1::start() {
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->addForce(transform().forward() * Speed, engine::ForceMode::Impulse);
    } else {
        engine::log::error(kTypeName, "'" + name() + "' has no rigidbody to launch");
    }
    // The string must stay in step with the method name listed in describe if either is renamed.
    invoke("delaydestroy", Lifetime);
}

void EnemyMissileObject_1::delaydestroy() {
    world().destroy(gameObject());
}

void EnemyMissileObject_1::onTriggerEnter(engine::Collider& other) {
    if (spent_) return;
    const engine::GameObject& entered = other.gameObject();
    if (entered.compareTag("Player")) {
        spent_ = true;
        if (!blast.empty()) {
            // The blast stands upright at the missile's own position, whatever direction it was
            // flying in.
            world().instantiate(blast, transform().position() + engine::Vec3{0, kBlastRise, 0},
                                engine::Quat::identity());
        }
        hurtPlayer(kPlayerDamage);
        world().destroy(gameObject());
    } else if (entered.compareTag("head")) {
        // A head hit uses up the missile as well, but shows no blast.
        spent_ = true;
        hurtPlayer(kHeadDamage);
        world().destroy(gameObject());
    }
}

}  // namespace game
