/*
 * Checks the rules that turn a mode, a level index or a robot selection into preference keys,
 * level unlocks and player forms. The key and form lookups are plain functions compared with
 * expected values, mostly from tables whose failing row is named by the trace. The progress tests
 * write through an in-memory store created for the case at hand, so no value carries over from one
 * case to the next. Lookups answer with an empty optional or a null pointer when a number is out
 * of range, so results are dereferenced only for modes 0 to 3 or for selections already checked
 * for null.
 */
#include "game/progress/PrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/prefs/MemoryPrefStore.h"

namespace {

using game::Form;

// An empty optional in a column means the lookup must return nothing for that mode. Mode 4 shows
// that the columns are independent: it has a start event but no keys to store progress under.
struct ModeRow {
    int mode;
    std::optional<std::string> current;
    std::optional<std::string> unlocked;
    std::optional<std::string> startEvent;  // at level index 3
};

TEST(PrefKeys, ModeTableGivesEachModeItsKeysAndStartEvent) {
    const ModeRow rows[] = {
        {0, "CurrentLevel", "UnlockedLevels", std::nullopt},
        {1, "CurrentLevel_tankMode", "UnlockedLevels_tankMode", "Dino_ModeLevel No3 Start"},
        {2, "CurrentLevel_Air", "UnlockedLevels_Air", "AirModeLevel No3 Start"},
        {3, "CurrentLevel_Advanced", "UnlockedLevels_Advanced", "Advanced_Mode"},
        {4, std::nullopt, std::nullopt, "Free_Mode"},
        // A corrupted or future mode number has no keys rather than reading out of range.
        {5, std::nullopt, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.mode));
        EXPECT_EQ(game::currentLevelKey(row.mode), row.current);
        EXPECT_EQ(game::unlockedLevelKey(row.mode), row.unlocked);
        // The level index goes into the event name as it is, so index 3 gives "No3" and not "No4".
        // Modes 3 and 4 use a fixed name without a number.
        EXPECT_EQ(game::progressionStartEvent(row.mode, 3), row.startEvent);
    }
    EXPECT_EQ(game::progressionStartEvent(1, 12), "Dino_ModeLevel No12 Start");
}

struct WinRow {
    const char* name;
    int mode;
    int current;
    int unlocked;
    int wonIndex;
    int expectedUnlocked;
};

// The unlocked level rises by one only when the won index equals it and is not the last index: 5
// won at 5 gives 6, 2 won at 5 stays 5, and 49 stays 49.
TEST(PrefKeys, WinUnlocksTheNextLevelOnlyFromTheHighestUnlockedOne) {
    const WinRow rows[] = {
        {"replaying an older level", 0, 2, 5, 2, 5},
        {"winning the highest unlocked level", 0, 5, 5, 5, 6},
        {"second to last level unlocks the last", 1, 48, 48, 48, 49},
        {"last level unlocks nothing", 0, 49, 49, 49, 49},
        {"air mode uses its own keys", 2, 7, 7, 7, 8},
        {"advanced mode uses its own keys", 3, 0, 0, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::MemoryPrefStore prefs;
        // Dereferencing is valid here because the rows use only modes 0 to 3, which have both
        // keys. A row for mode 4 would dereference an empty optional.
        const std::string current = *game::currentLevelKey(row.mode);
        const std::string unlocked = *game::unlockedLevelKey(row.mode);
        prefs.setInt(current, row.current);
        prefs.setInt(unlocked, row.unlocked);

        const bool raised = game::unlockLevelOnWin(prefs, row.mode, row.wonIndex);

        EXPECT_EQ(prefs.getInt(unlocked), row.expectedUnlocked);
        // The return value must be true exactly when the stored number changed, so 48 to 49
        // reports true and 49 to 49 reports false.
        EXPECT_EQ(raised, row.expectedUnlocked != row.unlocked);
        // A win moves only the unlocked level. The current level changes separately, through
        // advanceCurrentLevel.
        EXPECT_EQ(prefs.getInt(current), row.current);
    }
}

TEST(PrefKeys, FreshInstallUnlocksOnlyTheWonModesSecondLevel) {
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::MemoryPrefStore prefs;
        EXPECT_EQ(prefs.getInt(game::keys::kMode), static_cast<int>(game::Mode::Classic));
        const game::RobotSelection* robot =
            game::robotSelection(prefs.getInt(game::keys::kVehicleIndex));
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(robot->unlockCost, 0);
        EXPECT_EQ(prefs.getInt(game::keys::kTotalGolds), 0);

        // With nothing stored the unlocked level reads as 0, so winning index 0 counts as winning
        // the highest unlocked level and stores 1.
        EXPECT_TRUE(game::unlockLevelOnWin(prefs, mode, 0));

        for (int other = 0; other <= 3; ++other) {
            EXPECT_EQ(prefs.getInt(*game::unlockedLevelKey(other)), other == mode ? 1 : 0)
                << "unlocked key of mode " << other;
        }
    }
}

TEST(PrefKeys, FreeAndUnknownModesNeverTouchProgress) {
    for (int mode : {4, 9}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::MemoryPrefStore prefs;
        EXPECT_FALSE(game::unlockLevelOnWin(prefs, mode, 0));
        game::advanceCurrentLevel(prefs, mode);
        for (int keyed = 0; keyed <= 3; ++keyed) {
            // Asking whether the key exists is stricter than reading it, since an absent key and a
            // stored 0 both read as 0.
            EXPECT_FALSE(prefs.hasKey(*game::currentLevelKey(keyed)));
            EXPECT_FALSE(prefs.hasKey(*game::unlockedLevelKey(keyed)));
        }
    }
}

TEST(PrefKeys, NextLevelAdvancesTheModesCurrentLevelUpToTheLast) {
    engine::MemoryPrefStore prefs;
    prefs.setInt(game::keys::kCurrentLevelTankMode, 3);
    game::advanceCurrentLevel(prefs, 1);
    EXPECT_EQ(prefs.getInt(game::keys::kCurrentLevelTankMode), 4);
    // The mode 0 key was never written, so 0 here shows that advancing mode 1 used its own key.
    EXPECT_EQ(prefs.getInt(game::keys::kCurrentLevel), 0);

    // Indexes start at 0 and 49 is the last, so 48 still has a successor.
    EXPECT_TRUE(game::hasNextLevel(48));
    EXPECT_FALSE(game::hasNextLevel(game::kLastLevelIndex));
    EXPECT_EQ(game::kLastLevelIndex, 49);
}

struct FormRow {
    int selection;
    int switchNumber;
    std::optional<Form> form;
};

// Switches 0 and 1 concern the car, 2 and 3 the flyer, 4 and 5 the beast, while 6 belongs to a
// second flyer. For selection 0, switch 3 gives MiniDragon but switch 6 gives Dragon; selection 2
// has MiniDragon2 for both.
TEST(PrefKeys, RobotSelectionDecidesTheFormOfEachSwitch) {
    const FormRow rows[] = {
        {0, 0, Form::Car1},        {0, 3, Form::MiniDragon}, {0, 5, Form::Dino},
        {0, 6, Form::Dragon},      {1, 1, Form::Car2},       {1, 2, Form::Dragon},
        {1, 4, Form::Elephant},    {1, 6, Form::MiniDragon}, {2, 0, Form::Car3},
        {2, 2, Form::MiniDragon2}, {2, 4, Form::Bull},       {2, 6, Form::MiniDragon2},
        {0, 7, std::nullopt},      {0, -1, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("selection " + std::to_string(row.selection) + " switch " +
                     std::to_string(row.switchNumber));
        const game::RobotSelection* robot = game::robotSelection(row.selection);
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(game::switchForm(*robot, row.switchNumber), row.form);
    }
    // No null check is needed: the loop covered selections 1 and 2, and a failed ASSERT there
    // would have ended the test.
    EXPECT_EQ(game::robotSelection(1)->unlockCost, 5000);
    EXPECT_EQ(game::robotSelection(2)->unlockCost, 10000);
    EXPECT_EQ(game::robotSelection(3), nullptr);
    EXPECT_EQ(game::robotSelection(-1), nullptr);
}

// The air choice has its own order: 0 is Dragon, although robot selection 0 has MiniDragon as its
// flyer for switches 2 and 3. The two numbers must not be swapped for each other.
TEST(PrefKeys, SubChoicesAndVehicleKeys) {
    EXPECT_EQ(game::airStartForm(0), Form::Dragon);
    EXPECT_EQ(game::airStartForm(1), Form::MiniDragon);
    EXPECT_EQ(game::airStartForm(2), Form::MiniDragon2);
    EXPECT_EQ(game::airStartForm(3), std::nullopt);
    EXPECT_EQ(game::keys::vehicleBoughtKey(1), "v1");
    EXPECT_EQ(game::keys::vehicleBoughtKey(2), "v2");
}

}  // namespace
