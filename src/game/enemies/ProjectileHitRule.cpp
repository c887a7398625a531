/*
 * Delivers one projectile hit in a fixed order: first the message with the whole pack, then direct
 * calls chosen by the struck object's tag, which pass on the damage number alone.
 */
#include "game/enemies/ProjectileHitRule.h"

#include <string>

#include "game/enemies/DamageManager.h"
#include "game/enemies/DamageManager_Car.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/Projectile.h"

namespace game {

namespace {

constexpr const char* kTag = "ProjectileHitRule";

// By name, so the rule does not tie itself to the robot's header.
void reduceRobotHealth(engine::GameObject& hit, int damage) {
    engine::Component* robot = hit.getComponent("EnemyFireGroundedRobot");
    // An object tagged "Enemy" need not be a robot, so a missing component is passed over
    // silently; only a failed call is logged.
    if (!robot) return;
    const engine::OpInfo* op = robot->typeInfo().findOp("ReduceEnemyHealth");
    if (!op) return;
    // The value carries its type with it, so the int is converted to the float that
    // ReduceEnemyHealth works with.
    const engine::Value arg = static_cast<float>(damage);
    std::string error;
    if (!op->invoke(*robot, {&arg, 1}, &error)) {
        engine::log::error(kTag, "ReduceEnemyHealth on '" + hit.name() + "': " + error);
    }
}

}  // namespace

void projectileHitRule(engine::GameObject& hit, const engine::DamagePack& pack) {
    engine::Projectile::sendApplyDamage(hit, pack);
    if (hit.compareTag("Enemy")) {
        reduceRobotHealth(hit, pack.Damage);
        if (auto* car = hit.getComponent<DamageManager_Car>()) car->ApplyDamage(pack.Damage);
    }
    if (hit.compareTag("TrafficCar")) {
        if (auto* props = hit.getComponent<DamageManager>()) props->ApplyDamage(pack.Damage);
    }
}

}  // namespace game
