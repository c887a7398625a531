/*
 * Sets up a level's limits and objective box from the stored mode: awake reads it, and in free
 * mode replaces the level's own time and points target.
 */
#include "game/session/LevelStats.h"

#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr float kFreeModeTime = 240;
constexpr int kFreeModePointsToWin = 100000;
}  // namespace

void LevelStats::describe(engine::TypeBuilder<LevelStats>& t) {
    MM_FIELDS(t, showtext, time, pointsToWin, message, freemode, mode);
}

void LevelStats::awake() {
    mode = world().prefs().getInt(keys::kMode);
    if (mode == static_cast<int>(Mode::Free)) {
        GameManager::instance->ActivateObjectiveBox(freemode);
        time = kFreeModeTime;
        pointsToWin = kFreeModePointsToWin;
    }
}

void LevelStats::onEnable() {
    // Relies on the mode awake read; free mode has already shown its text there.
    if (showtext && mode != static_cast<int>(Mode::Free)) {
        GameManager::instance->ActivateObjectiveBox(message);
    }
}

}  // namespace game
