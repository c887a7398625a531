/*
 * Takes damage for a destructible car: a hit lowers the health, and once that runs out the car
 * blows up, is credited through UIManager, leaves a wreck with its own position and rotation and
 * is destroyed.
 */
#include "game/enemies/CarDamageNew.h"

#include "game/outcome/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

constexpr const char* kTag = "CarDamageNew";
constexpr int kKillPoints = 50;
constexpr engine::Vec3 kBlastOffset{0, 1, 0};

}  // namespace

void CarDamageNew::describe(engine::TypeBuilder<CarDamageNew>& t) {
    MM_FIELDS(t, destroyedCar, health, blast, dead, destroyPoints);
    MM_OPS(t, ReduceEnemyHealth);
}

void CarDamageNew::ReduceEnemyHealth(float damage) {
    health -= damage;
    // Exactly 0 counts as destroyed: two hits of 20 finish the default 40.
    if (health > 0) return;
    const engine::Transform& self = transform();
    if (!blast.empty()) {
        world().instantiate(blast, self.position() + kBlastOffset, engine::Quat::identity());
    }
    // Further hits on a dead car repeat the blast but not the points or the wreck.
    if (dead) return;
    if (UIManager* ui = UIManager::instance.get()) {
        ui->AddToReward(kKillPoints, false);
    } else {
        engine::log::error(kTag, "no UIManager to credit the kill");
    }
    if (!destroyedCar.empty()) world().instantiate(destroyedCar, self.position(), self.rotation());
    dead = true;
    world().destroy(gameObject());
}

}  // namespace game
