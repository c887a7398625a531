/*
 * The entering object's tag picks the damage path, and its matching component takes the hit; a
 * tagged object without that component is left alone.
 */
#include "game/forms/LaserDestroyer.h"

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void LaserDestroyer::describe(engine::TypeBuilder<LaserDestroyer>&) {}

// Damage is dealt on entry, not again for each step spent inside.
void LaserDestroyer::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.compareTag("Enemy")) {
        if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) {
            robot->ReduceEnemyHealth(kRobotDamage);
        }
    }
    if (o.compareTag("TrafficCar")) {
        if (auto* car = o.getComponent<DamageManager>()) car->ApplyDamage(kTrafficDamage);
    }
}

}  // namespace game
