/*
 * Takes the damage done to an enemy car and settles its death. ReduceEnemyHealth lowers the health
 * and the bar, and at zero or below it explodes, asks GameManager for a replacement, counts the
 * kill, pays the points, leaves the wreck and destroys the car. Apart from that path, update
 * removes the car with no payout once UIManager has iscomplete set.
 */
#include "game/enemies/CarDamageAi.h"

#include <algorithm>

#include "game/enemies/EnemyCarAI.h"
#include "game/outcome/SessionRecord.h"
#include "game/outcome/UIManager.h"
#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

constexpr const char* kTag = "CarDamageAi";
constexpr int kKillPoints = 500;
// The bar reads health on a scale of 100, whatever the car started with.
constexpr float kBarScale = 100;
constexpr int kEffectChoices = 7;
constexpr engine::Vec3 kBlastOffset{0, 1.5f, 0};
constexpr engine::Vec3 kEffectOffset{0, 4, -2};

}  // namespace

void CarDamageAi::describe(engine::TypeBuilder<CarDamageAi>& t) {
    MM_FIELDS(t, destroyedCar, health, blast, Effectblast, healthbar, dead, destroyPoints,
              carenemy);
    MM_OPS(t, ReduceEnemyHealth);
}

void CarDamageAi::showHealth() {
    // The default 40 health fills 0.4 of the bar; a car without a bar skips this.
    if (engine::Image* bar = healthbar.get()) bar->setFillAmount(health / kBarScale);
}

void CarDamageAi::update() {
    showHealth();
    if (UIManager* ui = UIManager::instance.get(); ui && ui->iscomplete) {
        world().destroy(gameObject());
    }
}

void CarDamageAi::explode() {
    const engine::Vec3 at = transform().position();
    // Fewer effects than the seven the scenes carry would index past the list.
    const int choices = std::min(kEffectChoices, static_cast<int>(Effectblast.size()));
    // With an empty list choices is 0, so the effect < choices test below fails and the list is
    // not read.
    const int effect = world().random().range(0, choices);
    if (!blast.empty()) world().instantiate(blast[0], at + kBlastOffset, engine::Quat::identity());
    if (effect < choices) {
        world().instantiate(Effectblast[effect], at + kEffectOffset, engine::Quat::identity());
    }
}

void CarDamageAi::ReduceEnemyHealth(float damage) {
    health -= damage;
    showHealth();
    if (health > 0) return;
    explode();
    // A hit on a car already dead still sets off the explosion but ends here, so the kill, points,
    // wreck and replacement come once.
    if (dead) return;

    const EnemyCarAI* ai = getComponent<EnemyCarAI>();
    // A car without an EnemyCarAI counts as no droid, so it is replaced too.
    if (!ai || !ai->droid) {
        if (GameManager* session = GameManager::instance.get()) {
            session->SpawnEnemyCarAi();
        } else {
            engine::log::error(kTag, "no GameManager to send a replacement car");
        }
    }
    SessionRecord::of(world()).kills += 1;
    if (UIManager* ui = UIManager::instance.get()) {
        ui->AddToReward(kKillPoints, false);
    } else {
        engine::log::error(kTag, "no UIManager to credit the kill");
    }
    const engine::Transform& self = transform();
    if (!destroyedCar.empty()) world().instantiate(destroyedCar, self.position(), self.rotation());
    dead = true;
    world().destroy(gameObject());
}

}  // namespace game
