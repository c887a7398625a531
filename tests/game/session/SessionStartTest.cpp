// Level start in the real "GamePlay" scene: what each mode plays, shows and reports, and
// when the first enemy wave comes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/session/GamePlayFixture.h"
#include "platform/core/Log.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// Each mode's current-level key holds a different index, so a mode reading another mode's
// key shows up in the label and the level played.
constexpr int kClassicLevel = 2, kTankLevel = 6, kAirLevel = 3, kAdvancedLevel = 8;

// One expected start. `sub` is stored under both the air and the advanced key, so a row also shows
// that the mode picks which of the two counts.
struct ModeRow {
    const char* name;
    int mode;
    int sub;  // "air" or "advanced"
    // One more than `levelIndex`, as in "LEVEL: 7" for index 6; free mode shows a fixed text
    // without a number.
    const char* label;
    int levelIndex;  // child of Levels played
    const char* form;
    const char* camera;
    const char* canvas;
    bool switchesShown;
    // The complete list of progression events in order; an empty list means the start must report
    // nothing.
    std::vector<std::string> events;
};

TEST(SessionStart, EachModePlaysItsLevelFormAndReportsItsStart) {
    const ModeRow rows[] = {
        {"classic",
         0,
         0,
         "LEVEL: 3",
         kClassicLevel,
         "RobotPlayer",
         "MainCamera",
         "PlayerCanvas",
         true,
         {}},
        {"tank",
         1,
         0,
         "LEVEL: 7",
         kTankLevel,
         "Dino",
         "DinoCamera",
         "DinoCanvas",
         false,
         {"start: Dino_ModeLevel No6 Start"}},
        {"air dragon",
         2,
         0,
         "LEVEL: 4",
         kAirLevel,
         "Dragon",
         "DragonCamera",
         "DragonCanvas",
         false,
         {"start: AirModeLevel No3 Start"}},
        {"air mini dragon",
         2,
         1,
         "LEVEL: 4",
         kAirLevel,
         "MiniDragon",
         "MiniDragonCamera",
         "MiniDragonCanvas",
         false,
         {"start: AirModeLevel No3 Start"}},
        {"air mini dragon 2",
         2,
         2,
         "LEVEL: 4",
         kAirLevel,
         "MiniDragon2",
         "MiniDragon2Camera",
         "MiniDragon2Canvas",
         false,
         {"start: AirModeLevel No3 Start"}},
        // An unknown flyer applies none: the robot stays, with its switches.
        {"air unknown",
         2,
         7,
         "LEVEL: 4",
         kAirLevel,
         "RobotPlayer",
         "MainCamera",
         "PlayerCanvas",
         true,
         {"start: AirModeLevel No3 Start"}},
        {"advanced",
         3,
         1,
         "LEVEL: 9",
         kAdvancedLevel,
         "RobotPlayer",
         "MainCamera",
         "PlayerCanvas",
         true,
         {"start: Advanced_Mode"}},
        {"free",
         4,
         0,
         "FREE MODE ",
         0,
         "RobotPlayer",
         "MainCamera",
         "PlayerCanvas",
         true,
         {"start: Free_Mode"}},
    };
    // Every form is checked in every row, so a form left active beside the expected one fails the
    // test, including the cars that no row expects.
    const char* const forms[] = {"RobotPlayer", "Car1",        "Car2", "Car3",     "Dragon",
                                 "MiniDragon",  "MiniDragon2", "Dino", "Elephant", "Bull"};
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        GamePlay g;
        g.start({{kMode, row.mode},
                 {kAir, row.sub},
                 {kAdvanced, row.sub},
                 {kCurrentLevel, kClassicLevel},
                 {kCurrentLevelTankMode, kTankLevel},
                 {kCurrentLevelAir, kAirLevel},
                 {kCurrentLevelAdvanced, kAdvancedLevel}});
        game::GameManager& gm = g.gm();

        // The label is read from the HUD while the played level is found by child index, so the
        // two must agree although one counts from 1 and the other from 0.
        EXPECT_EQ(gm.levelnotext->text, row.label);
        engine::GameObject& played = gm.Levels->transform().child(row.levelIndex).gameObject();
        EXPECT_EQ(gm.activeLevel.get(), &played);
        EXPECT_TRUE(played.activeSelf());
        // Counts the active children, because a second level left on would go unnoticed by the
        // check on the played one. Each `activeSelf()` adds 0 or 1.
        int activeLevels = 0;
        for (int i = 0; i < gm.Levels->transform().childCount(); ++i) {
            activeLevels += gm.Levels->transform().child(i).gameObject().activeSelf();
        }
        EXPECT_EQ(activeLevels, 1);

        // Stops here when no player was chosen, since the next line reads its name.
        ASSERT_TRUE(gm.activePlayer);
        EXPECT_EQ(gm.activePlayer->name(), row.form);
        for (const char* form : forms) {
            engine::GameObject* o = nullptr;
            // Looks through the roots of the active scene, so a child object that happens to share
            // a form's name is not taken for the form.
            for (auto* root : g.world.scenes().active().roots()) {
                if (root->name() == form) o = root;
            }
            ASSERT_NE(o, nullptr) << form;
            EXPECT_EQ(o->activeSelf(), std::string(form) == row.form) << form;
        }
        EXPECT_EQ(gm.minimapController->target(), gm.activePlayer.get());
        ASSERT_NE(g.world.find(row.camera), nullptr);
        ASSERT_NE(g.world.find(row.canvas), nullptr);
        // The expected value is itself a comparison: for the Dino row both sides must be false, so
        // the robot's camera and canvas have to be hidden, not merely covered by the Dino's.
        EXPECT_EQ(g.shown(gm.mainCamera), std::string(row.camera) == "MainCamera");
        EXPECT_EQ(g.shown(gm.player_Canvas), std::string(row.canvas) == "PlayerCanvas");
        for (const auto& button : gm.transformBtn) {
            EXPECT_EQ(button->activeSelf(), row.switchesShown);
        }
        EXPECT_TRUE(g.shown(gm.generalUI));
        EXPECT_TRUE(g.shown(gm.bars));
        // The two bars exclude each other: free mode has its own, and the other modes, known or
        // not, use the level bar.
        EXPECT_EQ(g.shown(gm.levelbar), row.mode != 4);
        EXPECT_EQ(g.shown(gm.freemodebar), row.mode == 4);
        // Compares whole lists, so a repeated or additional event fails as well as a missing one.
        EXPECT_EQ(g.progressionNames(), row.events);
        // Checked only in the mode that uses it, because the same number was also stored for the
        // other mode's key.
        if (row.mode == 3) {
            EXPECT_EQ(gm.advanced, row.sub);
        }
        if (row.mode == 2) {
            EXPECT_EQ(gm.airmode, row.sub);
        }
    }
}

TEST(SessionStart, FreeModePlaysTheFirstRootWithItsOwnNumbers) {
    GamePlay g;
    // The stored classic level 7 is a decoy: free mode must ignore it and play index 0.
    g.start({{kMode, 4}, {kCurrentLevel, 7}});
    game::GameManager& gm = g.gm();
    EXPECT_EQ(gm.levelNo, 0);
    EXPECT_FLOAT_EQ(gm.levelStats->time, 240);
    EXPECT_FLOAT_EQ(gm.targetTime, 240);
    EXPECT_EQ(gm.levelStats->pointsToWin, 100000);
    // 240 s is 4 minutes and 0 seconds, the time before the first frame is taken off.
    EXPECT_EQ(g.timer().timertxt->text, "04 : 00");
    EXPECT_EQ(g.ui().totalPTS->text, "100000");
    EXPECT_EQ(g.ui().freemodePTS->text, "0");
    // The objective box opens with the free-mode text, even though level 1 shows its own.
    EXPECT_TRUE(g.shown(gm.Levelinfopanel));
    // Time moves on only after the clock and points were checked, since those are first-frame
    // values.
    g.world.advanceSeconds(5);
    EXPECT_EQ(gm.Levelinfopaneltext->text, gm.levelStats->freemode);
}

TEST(SessionStart, LevelStartSetsTheHudFromTheLevel) {
    GamePlay g;
    g.start({{kCurrentLevel, 0}});
    game::GameManager& gm = g.gm();
    // Expected values come from the level's own stats, so the test holds when a level's numbers
    // are retuned.
    const game::LevelStats& stats = *gm.levelStats;
    EXPECT_EQ(g.ui().totalPTS->text, std::to_string(stats.pointsToWin));
    EXPECT_EQ(g.ui().gainedPTS->text, "0");
    // The bar takes a fraction of 1, so a health of 50 would fill half of it.
    EXPECT_FLOAT_EQ(gm.healthbar->fillAmount(), gm.playerHealth / 100);
    EXPECT_FLOAT_EQ(gm.targetTime, stats.time);
    // The player stands on one of the start points.
    EXPECT_TRUE(GamePlay::pointIndex(*gm.playerPosition, gm.activePlayer->transform().position()));
    // Sound and time must both be running, because the end of a level's countdown sets both to 0.
    EXPECT_EQ(g.world.listenerVolume(), 1);
    EXPECT_EQ(g.timeScale(), 1);
}

// Frames from the level's first frame until the first enemy appears (-1: none in `limit`).
int framesToFirstEnemy(GamePlay& g, int limit) {
    // Counts before stepping, so an enemy that is already there gives 0 and one that appears
    // during the 120th step gives 120.
    for (int frame = 0; frame <= limit; ++frame) {
        if (g.enemyCount() > 0) return frame;
        g.world.advanceFrames(1);
    }
    return -1;
}

TEST(FirstWave, ComesTwoSecondsAfterTheStartFromLevelIndexFiveAndInFreeMode) {
    struct Row {
        const char* name;
        int mode;
        int level;
        // Whether the objective box is open at the start; here the wave must come at the same
        // frame either way.
        bool boxOpen;
    };
    const Row rows[] = {
        {"index 5 with its objective box", 0, 5, true},
        {"index 6 without a box", 0, 6, false},
        {"free mode with its box open", 4, 0, true},
        {"tank index 9", 1, 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GamePlay g;
        // The level goes under both the classic and the tank key, so one call serves all rows; the
        // free-mode row needs neither.
        g.start(
            {{kMode, row.mode}, {kCurrentLevel, row.level}, {kCurrentLevelTankMode, row.level}});
        EXPECT_EQ(g.shown(g.gm().Levelinfopanel), row.boxOpen);
        // A frame lasts 1/60 s, so 120 frames are the two seconds; the limit of 300 leaves room to
        // report a late wave as a number instead of -1.
        EXPECT_EQ(framesToFirstEnemy(g, 300), 120);
        // The wave records one spawn point per robot in `randomPoints`, so the sizes match only if
        // each entry was filled by a placed robot.
        EXPECT_EQ(g.enemyCount(), g.gm().randomPoints.size());
        EXPECT_EQ(g.enemyCount(), 3);
    }
}

TEST(FirstWave, OnTheFirstFiveLevelsWaitsForTheObjectiveBox) {
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        GamePlay g;
        g.start({{kCurrentLevel, level}});
        ASSERT_TRUE(g.shown(g.gm().Levelinfopanel));
        // Far longer than the two-second delay, so an empty field here means the wave is waiting
        // and not just late.
        g.world.advanceSeconds(30);
        EXPECT_EQ(g.enemyCount(), 0);
        // Closing the box starts the two-second delay, so the frames below are counted from this
        // call.
        g.gm().HideInfoPanel();
        EXPECT_FALSE(g.shown(g.gm().Levelinfopanel));
        EXPECT_EQ(framesToFirstEnemy(g, 300), 120);
        EXPECT_EQ(g.enemyCount(), 3);
    }
}

TEST(FirstWave, FirstLevelsWithoutTheirTextNeverGetAWave) {
    GamePlay g;
    // Uses `load` and not `start`, so that the flag is changed before the level's first frame
    // reads it.
    g.load({{kCurrentLevel, 2}});
    // An editor could switch the text off; nothing then starts the wave.
    g.gm().Levels->transform().child(2).gameObject().getComponent<game::LevelStats>()->showtext =
        false;
    g.world.advanceSeconds(20);
    EXPECT_FALSE(g.shown(g.gm().Levelinfopanel));
    EXPECT_EQ(g.enemyCount(), 0);
}

TEST(FirstWave, ClosingTheBoxFromLevelFiveAddsOneRobot) {
    GamePlay g;
    g.start({{kCurrentLevel, 5}});
    // Lets the timed wave arrive first; otherwise the robot added by the box could not be told
    // from the wave's three.
    g.world.advanceSeconds(3);
    ASSERT_EQ(g.enemyCount(), 3);
    g.gm().HideInfoPanel();
    // One frame short of two seconds: nothing may come yet, and the single frame after it must
    // bring the robot.
    g.world.advanceFrames(119);
    EXPECT_EQ(g.enemyCount(), 3);
    g.world.advanceFrames(1);
    EXPECT_EQ(g.enemyCount(), 4);
    // Down from the 3 that sized the first wave, which is why this later call places a single
    // robot.
    EXPECT_EQ(g.gm().alwaysActiveEnemies, 1);
}

TEST(FirstWave, AirModeSendsOneFlyerAtAnAirPoint) {
    GamePlay g;
    // Index 7 needs no closed box: the flyer comes by itself after two seconds, unlike on index 1
    // in the next test.
    g.start({{kMode, 2}, {kCurrentLevelAir, 7}});
    EXPECT_EQ(framesToFirstEnemy(g, 300), 120);
    const auto enemies = g.enemies();
    ASSERT_EQ(enemies.size(), 1u);
    // `rfind` with position 0 can match only at the beginning, so this tests for a prefix and
    // allows any ending.
    EXPECT_EQ(enemies[0]->name().rfind("FlyingEnemy", 0), 0u) << enemies[0]->name();
    // A robot's death in the air adds nothing; the flyers come from the cars and forms.
    g.ui().AddToReward(500, true);
    // Longer than the two-second delay, so a replacement that was merely scheduled would show up
    // too.
    g.world.advanceSeconds(3);
    EXPECT_EQ(g.enemyCount(), 1);
}

TEST(FirstWave, OnAirLevelsTheBoxStartsAFlyer) {
    GamePlay g;
    g.start({{kMode, 2}, {kCurrentLevelAir, 1}});
    g.world.advanceSeconds(10);
    EXPECT_EQ(g.enemyCount(), 0);
    // The same call that releases three robots on a classic level releases one flyer here.
    g.gm().HideInfoPanel();
    g.world.advanceSeconds(2);
    EXPECT_EQ(g.enemyCount(), 1);
}

// The label, the analytics names and the win follow the level actually played.
TEST(SessionStart, AStoredLevelOrModeOutsideTheTablesStillPlays) {
    struct Row {
        const char* name;
        int mode;
        int level;
        // The stored index is held within 0 to 49: 75 plays 49 and -3 plays 0. An unknown mode
        // plays 0 whatever is stored, as its row with level 4 shows.
        int playedIndex;
        const char* label;
        std::vector<std::string> startEvents;
    };
    // The extremes matter because the label is index plus one; adding one to the largest int
    // before limiting it would overflow.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const Row rows[] = {
        {"level past the last", 0, 75, 49, "LEVEL: 50", {}},
        {"stored 999", 0, 999, 49, "LEVEL: 50", {}},
        {"negative level", 1, -3, 0, "LEVEL: 1", {"start: Dino_ModeLevel No0 Start"}},
        {"stored -5", 0, -5, 0, "LEVEL: 1", {}},
        {"largest int in the air", 2, kMax, 49, "LEVEL: 50", {"start: AirModeLevel No49 Start"}},
        {"smallest int, advanced", 3, kMin, 0, "LEVEL: 1", {"start: Advanced_Mode"}},
        {"unknown mode", 9, 4, 0, "LEVEL: 1", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GamePlay g;
        // Created before the start, so errors logged while the level is being chosen are counted.
        engine::LogCapture log;
        g.start({{kMode, row.mode},
                 {kCurrentLevel, row.level},
                 {kCurrentLevelTankMode, row.level},
                 {kCurrentLevelAir, row.level},
                 {kCurrentLevelAdvanced, row.level}});
        game::GameManager& gm = g.gm();
        EXPECT_EQ(gm.activeLevel.get(),
                  &gm.Levels->transform().child(row.playedIndex).gameObject());
        EXPECT_EQ(gm.levelNo, row.playedIndex);
        EXPECT_EQ(gm.levelnotext->text, row.label);
        EXPECT_EQ(g.progressionNames(), row.startEvents);
        // A level that began with no time would be lost on its first frame.
        EXPECT_GT(g.timer().myTime, 0);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
        // The level can still be won, and the win names the level played.
        g.ui().AddToReward(gm.levelStats->pointsToWin, false);
        // Just over five seconds, to get past the delay between reaching the points and the win
        // dialog.
        g.world.advanceSeconds(5.1);
        EXPECT_TRUE(g.shown(g.ui().WinDialouge));
        // `back()` on an empty list is undefined, so the test must stop here first.
        ASSERT_FALSE(g.progressionNames().empty());
        // Events use the index from 0, so a level labelled "LEVEL: 50" is reported as Level 49.
        EXPECT_EQ(g.progressionNames().back(),
                  "start: Level " + std::to_string(row.playedIndex) + " Won");
    }
}

}  // namespace
