/*
 * A contact must first pass the speed test, then the other object's tag decides which component
 * takes the damage; the camera change in onEnable is separate and applies to trucks alone.
 */
#include "game/forms/MagnitudeCollission.h"

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

void MagnitudeCollission::describe(engine::TypeBuilder<MagnitudeCollission>& t) {
    MM_FIELDS(t, camera, truck, nosParticle);
}

void MagnitudeCollission::onEnable() {
    if (!truck) return;
    if (engine::ChaseCamera* chase = camera.get()) {
        chase->distance = kTruckCameraDistance;
        chase->height = kTruckCameraHeight;
    }
}

void MagnitudeCollission::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Magnitude ignores direction, so a robot running into a parked car counts too. Exactly 0.5
    // does no harm; 0.6 deals the full damage, which does not grow with speed.
    if (collision.relativeVelocity.magnitude() <= kMinRamSpeed) return;
    if (other->compareTag("Enemy")) {
        if (auto* robot = other->getComponent<EnemyFireGroundedRobot>()) {
            robot->ReduceEnemyHealth(kEnemyRamDamage);
        }
    }
    if (other->compareTag("TrafficCar")) {
        if (auto* car = other->getComponent<DamageManager>()) car->ApplyDamage(kTrafficRamDamage);
    }
}

}  // namespace game
