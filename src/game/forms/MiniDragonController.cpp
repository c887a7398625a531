/*
 * Supplies input and engine force to the flight model in DragonFlightBase: each frame update
 * passes the stick axes and a yaw torque to fly, while enabling resets the climb flags and queues
 * the enemy car.
 */
#include "game/forms/MiniDragonController.h"

#include "game/session/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr const char* kTag = "MiniDragonController";
constexpr float kEnableEngineForce = 15;
constexpr float kStartEngineForce = 20;
constexpr float kEnemyCarDelay = 2;
// The stick's horizontal axis is scaled up before the yaw gain.
constexpr float kStickYawGain = 7;
}  // namespace

void MiniDragonController::describe(engine::TypeBuilder<MiniDragonController>& t) {
    MM_OPS(t, UpHeli, DownHeli, LateEnemySpawn);
}

void MiniDragonController::onEnable() {
    Up = false;
    Down = false;
    _engineForce = kEnableEngineForce;
    // Queued by name, so renaming LateEnemySpawn means changing this string and the list in
    // describe.
    invoke("LateEnemySpawn", kEnemyCarDelay);
}

void MiniDragonController::start() {
    listenToKeys();
    // Replaces the 15 that onEnable sets; enabling the form again later goes back to 15.
    _engineForce = kStartEngineForce;
}

void MiniDragonController::LateEnemySpawn() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->SpawnEnemyCarAi();
    } else {
        engine::log::warn(kTag, "no GameManager to bring in the enemy car");
    }
}

void MiniDragonController::update() {
    const engine::Input& input = world().input();
    const float h = input.getAxis("Horizontal");
    // With h at 0.5 the yaw argument is TurnForce times 3.5, while the first argument stays 0.5.
    fly(h, input.getAxis("Vertical"), TurnForce * (h * kStickYawGain));
}

void MiniDragonController::onCollisionEnter(const engine::Collision&) {
    IsOnGround = false;
}

}  // namespace game
