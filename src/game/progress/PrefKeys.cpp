/*
 * Maps stored integers to preference keys, event names and forms, and applies the level
 * progression rules to the store. Raw numbers are checked against a table's size or matched to
 * enumerators, so an unknown one gives an empty result instead of an out-of-range read. The
 * unlocking rule must see a won level before advanceCurrentLevel moves past it.
 */
#include "game/progress/PrefKeys.h"

#include "platform/math/Mathf.h"
#include "platform/prefs/PrefStore.h"

namespace game {

namespace keys {

std::string vehicleBoughtKey(int vehicleIndex) {
    return kVehicleBoughtPrefix + std::to_string(vehicleIndex);
}

}  // namespace keys

void resetProgress(engine::PrefStore& prefs) {
    using namespace keys;
    // A fixed progress key is cleared only if it is listed here; the per-mode and bought-robot
    // keys are handled by the loops below.
    static constexpr const char* kProgress[] = {
        kMode,
        kAir,
        kAdvanced,
        kVehicleIndex,
        kLevelPoints,
        kTotalGolds,
        kCoins,
        kSelectedLevel,
        kLastRewardTime,
        kLastReward,
        kTimesPlayedString,
        kPistolSelectIndex,
        kHeavySelectIndex,
        kExHeavySelectIndex,
        kTotalCoins,
        kTotalHealth,
        kTotalDeaths,
        kTotalScore,
        kTotalPlatinum,
        kTotalLevel,
        kHandGunPurchase,
        kAssult1GunPurchase,
        kAssult2GunPurchase,
        kAssult3GunPurchase,
    };
    for (const char* key : kProgress) prefs.deleteKey(key);
    for (const ModeKeys& mode : kModeKeys) {
        // Free mode has null keys in the table, which are skipped.
        if (mode.currentLevelKey) prefs.deleteKey(mode.currentLevelKey);
        if (mode.unlockedLevelKey) prefs.deleteKey(mode.unlockedLevelKey);
    }
    // Starts at 1 because robot 0 has no bought key; with three robots this deletes "v1" and "v2".
    for (size_t robot = 1; robot < kRobotSelections.size(); ++robot) {
        prefs.deleteKey(vehicleBoughtKey(static_cast<int>(robot)));
    }
}

namespace {

const ModeKeys* modeKeys(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kModeKeys.size())) return nullptr;
    // The mode number is used directly as the index, so kModeKeys must stay in the order of the
    // Mode enum.
    return &kModeKeys[static_cast<size_t>(mode)];
}

std::optional<std::string> key(const char* name) {
    // Building a std::string from a null pointer is undefined, so free mode's null becomes nullopt
    // first.
    if (!name) return std::nullopt;
    return std::string(name);
}

}  // namespace

std::optional<std::string> currentLevelKey(int mode) {
    const ModeKeys* m = modeKeys(mode);
    return m ? key(m->currentLevelKey) : std::nullopt;
}

std::optional<std::string> unlockedLevelKey(int mode) {
    const ModeKeys* m = modeKeys(mode);
    return m ? key(m->unlockedLevelKey) : std::nullopt;
}

std::optional<std::string> progressionStartEvent(int mode, int levelIndex) {
    // Mode has a fixed underlying type, so casting an unlisted number is well defined; it matches
    // no case and ends at nullopt.
    switch (static_cast<Mode>(mode)) {
        case Mode::Tank:
            // Index 4 gives "Dino_ModeLevel No4 Start"; the number stays 0-based.
            return "Dino_ModeLevel No" + std::to_string(levelIndex) + " Start";
        case Mode::Air:
            return "AirModeLevel No" + std::to_string(levelIndex) + " Start";
        case Mode::Advanced:
            return std::string("Advanced_Mode");
        case Mode::Free:
            return std::string("Free_Mode");
        case Mode::Classic:
            break;
    }
    return std::nullopt;
}

bool unlockLevelOnWin(engine::PrefStore& prefs, int mode, int levelIndex) {
    if (!hasNextLevel(levelIndex)) return false;
    const auto current = currentLevelKey(mode);
    const auto unlocked = unlockedLevelKey(mode);
    if (!current || !unlocked) return false;
    const int highest = prefs.getInt(*unlocked);
    // Current 4 and highest 4 raise the highest to 5; current 2 and highest 4 is a replay and
    // changes nothing.
    if (prefs.getInt(*current) != highest) return false;
    prefs.setInt(*unlocked, engine::mathf::addSaturating(highest, 1));
    return true;
}

void advanceCurrentLevel(engine::PrefStore& prefs, int mode) {
    if (const auto current = currentLevelKey(mode)) {
        prefs.setInt(*current, engine::mathf::addSaturating(prefs.getInt(*current), 1));
    }
}

std::optional<Form> airStartForm(int air) {
    switch (static_cast<AirChoice>(air)) {
        case AirChoice::Dragon:
            return Form::Dragon;
        case AirChoice::MiniDragon:
            return Form::MiniDragon;
        case AirChoice::MiniDragon2:
            return Form::MiniDragon2;
    }
    return std::nullopt;
}

const RobotSelection* robotSelection(int vehicleIndex) {
    if (vehicleIndex < 0 || vehicleIndex >= static_cast<int>(kRobotSelections.size())) {
        return nullptr;
    }
    // Points into the constant table, so callers must not free it.
    return &kRobotSelections[static_cast<size_t>(vehicleIndex)];
}

// The two directions of a change share one form: for robot 1, switches 0 and 1 both give Car2, and
// switch 6 gives MiniDragon.
std::optional<Form> switchForm(const RobotSelection& selection, int switchNumber) {
    switch (static_cast<Switch>(switchNumber)) {
        case Switch::RobotToCar:
        case Switch::CarToRobot:
            return selection.car;
        case Switch::RobotToFlyer:
        case Switch::FlyerToRobot:
            return selection.flyer;
        case Switch::RobotToBeast:
        case Switch::BeastToRobot:
            return selection.beast;
        case Switch::SecondFlyerToRobot:
            return selection.secondFlyer;
    }
    return std::nullopt;
}

}  // namespace game
