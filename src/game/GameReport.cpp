/*
 * Reads the stored coins, the session record and, when they exist, the live GameManager and
 * UIManager, and turns them into a run report or a stream of numbers for comparing replays. Both
 * functions leave the game's state alone and tolerate a scene without a session.
 */
#include "game/GameReport.h"

#include "game/enemies/CarDamageAi.h"
#include "game/enemies/CarDamageNew.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/MuscleCarHealthFunctionality.h"
#include "game/outcome/SessionRecord.h"
#include "game/outcome/UIManager.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"

namespace game {
namespace {

// Takes the raw integer the session stores; a value outside the listed modes falls through the
// switch to "unknown".
const char* modeName(int mode) {
    switch (static_cast<Mode>(mode)) {
        case Mode::Classic:
            return "classic";
        case Mode::Tank:
            return "tank";
        case Mode::Air:
            return "air";
        case Mode::Advanced:
            return "advanced";
        case Mode::Free:
            return "free";
    }
    return "unknown";
}

}  // namespace

void fillReport(engine::World& world, nlohmann::ordered_json& report) {
    report["coins"] = world.prefs().getInt(keys::kTotalGolds);
    const SessionRecord& record = SessionRecord::of(world);
    if (!record.outcome.empty()) report["outcome"] = record.outcome;
    report["kills"] = record.kills;
    report["levels_played"] = record.levelsPlayed;
    report["levels_won"] = record.levelsWon;
    const GameManager* session = GameManager::instance.get();
    // Without a session the keys below are left as the caller set them.
    if (!session) return;
    report["mode"] = modeName(session->mode);
    // levelNo counts from zero, so a stored 0 is reported as level 1. Free mode gets no level.
    if (session->mode != static_cast<int>(Mode::Free)) report["level"] = session->levelNo + 1;
    // Reached only with a live session, so "running" is never reported from a scene without one.
    if (record.outcome.empty()) report["outcome"] = "running";
    report["player_health"] = session->playerHealth;
    report["enemies_alive"] = session->num;
    if (const UIManager* ui = UIManager::instance.get()) report["points"] = ui->currentPoints;
}

void hashState(engine::World& world, const std::function<void(double)>& mix) {
    mix(world.prefs().getInt(keys::kTotalGolds));
    mix(SessionRecord::of(world).kills);
    // Missing managers add nothing, not zeros, so the count of mixed values differs too.
    // Reordering these calls changes the resulting hash.
    if (const GameManager* session = GameManager::instance.get()) {
        mix(session->playerHealth);
        mix(session->num);
        mix(session->levelNo);
    }
    if (const UIManager* ui = UIManager::instance.get()) mix(ui->currentPoints);
    world.forEachObject(
        [&](engine::GameObject& o) {
            // One loop per component type, so an object carrying several adds each health in this
            // order.
            for (auto* robot : o.getComponents<EnemyFireGroundedRobot>()) mix(robot->enemyHealth);
            for (auto* car : o.getComponents<CarDamageAi>()) mix(car->health);
            for (auto* car : o.getComponents<CarDamageNew>()) mix(car->health);
            for (auto* car : o.getComponents<MuscleCarHealthFunctionality>()) {
                mix(car->EnemyHealth);
            }
            return true;
        },
        false);
}

}  // namespace game
