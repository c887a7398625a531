/*
 * Works out the yaw from the stick on every physics step and hands it to the base's fly, then
 * reports contacts to the dragon's controller so that it goes back to walking.
 */
#include "game/forms/DragonFlightModel.h"

#include "game/forms/DragonFlyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace game {

void DragonFlightModel::describe(engine::TypeBuilder<DragonFlightModel>& t) {
    MM_FIELDS(t, dragonfly);
    MM_OPS(t, DragonUp, DragonDown);
}

void DragonFlightModel::start() {
    listenToKeys();
}

void DragonFlightModel::fixedUpdate() {
    // With h = 1, TurnForce 3 and turnTiltForcePercent 1.5, full forward gives 3 × 0.5 = 1.5,
    // while half forward, standing or backward all give 3.
    const engine::Input& input = world().input();
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    // Full forward stick turns at (turnTiltForcePercent − 1) of the standing rate.
    fly(h, v,
        TurnForce * engine::mathf::lerp(h, h * (turnTiltForcePercent - engine::mathf::abs(v)),
                                        engine::mathf::max(0, v)));
}

void DragonFlightModel::onCollisionEnter(const engine::Collision& collision) {
    // A collision without a game object counts as ground.
    const bool barrel = collision.gameObject && collision.gameObject->compareTag("Barrel");
    if (!barrel) {
        if (DragonFlyController* dragon = dragonfly.get()) dragon->WalkDragon();
    }
    IsOnGround = false;
}

}  // namespace game
