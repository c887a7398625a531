// Enemy waves: which spawn points the first wave and the replacements use, what happens
// with too few points, and the air mode's flyers.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/session/GamePlayFixture.h"
#include "platform/core/Log.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// Spawn-point indices of the enemies placed since `before` enemies were counted.
std::vector<int> newPoints(GamePlay& g, size_t before) {
    std::vector<int> out;
    const auto enemies = g.enemies();
    for (size_t i = before; i < enemies.size(); ++i) {
        auto index = GamePlay::pointIndex(*g.gm().spawnPoints, enemies[i]->transform().position());
        EXPECT_TRUE(index) << "enemy " << i << " is not at a spawn point";
        out.push_back(index.value_or(-1));
    }
    return out;
}

TEST(Spawning, FirstWaveUsesDistinctInnerPointsAndReplacementsAvoidRecentOnes) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    game::GameManager& gm = g.gm();
    const int last = gm.spawnPoints->transform().childCount() - 1;
    const int wanted = gm.alwaysActiveEnemies;
    ASSERT_EQ(wanted, 3);
    g.world.advanceSeconds(2);  // the scheduled first wave

    std::set<int> firstWaveSeen, replacementSeen;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            // A fresh session's wave state, without building the scene again.
            gm.spawnOnce = true;
            gm.alwaysActiveEnemies = wanted;
            gm.randomPoints.assign(static_cast<size_t>(wanted), 0);
            gm.SpawnEnemy();
        }
        const size_t waveStart = g.enemies().size() - static_cast<size_t>(wanted);
        const std::vector<int> wave = newPoints(g, waveStart);
        ASSERT_EQ(wave.size(), 3u);
        EXPECT_EQ(std::set<int>(wave.begin(), wave.end()).size(), 3u);
        for (int p : wave) {
            // Point 0 still looks used (the list starts as zeros); the last is never drawn.
            EXPECT_GT(p, 0);
            EXPECT_LT(p, last);
            firstWaveSeen.insert(p);
        }
        EXPECT_EQ(std::multiset<int>(gm.randomPoints.begin(), gm.randomPoints.end()),
                  std::multiset<int>(wave.begin(), wave.end()));

        for (int kill = 0; kill < 6; ++kill) {
            const std::vector<int> recent = gm.randomPoints;
            const size_t before = g.enemies().size();
            g.ui().AddToReward(1, true);
            const std::vector<int> placed = newPoints(g, before);
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(std::count(recent.begin(), recent.end(), placed[0]), 0)
                << "placed on a recent point";
            EXPECT_LT(placed[0], last);
            EXPECT_EQ(gm.randomPoints[0], placed[0]);
            replacementSeen.insert(placed[0]);
        }
        EXPECT_EQ(gm.alwaysActiveEnemies, 1);
    }
    // Every inner point comes up; point 0 only for replacements.
    EXPECT_EQ(firstWaveSeen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(replacementSeen.count(0));
    EXPECT_FALSE(replacementSeen.count(9));
}

TEST(Spawning, WithNoAlwaysActiveEnemiesTheFirstCallPlacesNothing) {
    GamePlay g;
    g.load({{kCurrentLevel, 6}});
    g.gm().alwaysActiveEnemies = 0;
    g.world.advanceSeconds(3);
    EXPECT_EQ(g.enemyCount(), 0);
    EXPECT_TRUE(g.gm().randomPoints.empty());
    for (int kill = 1; kill <= 5; ++kill) {
        g.ui().AddToReward(500, true);
        EXPECT_EQ(g.enemyCount(), kill);
    }
    // Nothing is recorded, so any drawable point may come up again.
    EXPECT_TRUE(g.gm().randomPoints.empty());
}

// A spawn-point group of `count` points in place of the scene's.
engine::GameObject& smallGroup(GamePlay& g, int count) {
    engine::GameObject& group = g.world.createObject("FewPoints");
    for (int i = 0; i < count; ++i) {
        g.world.createObject("P" + std::to_string(i), &group.transform())
            .transform()
            .setPosition({static_cast<float>(i) * 10, 0, 0});
    }
    return group;
}

TEST(Spawning, TooFewPointsPlaceWhatFitsAndLogOnce) {
    struct Row {
        int points;
        int firstWave;  // of 3 wanted
    };
    // With n points only 1..n-2 can take a first-wave robot.
    const Row rows[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.points);
        GamePlay g;
        g.load({{kCurrentLevel, 6}});
        g.gm().spawnPoints = &smallGroup(g, row.points);
        engine::LogCapture log;
        g.world.advanceSeconds(3);
        EXPECT_EQ(g.enemyCount(), row.firstWave);
        // The unfilled entries still hold point 0, so replacements find no free point either.
        for (int kill = 0; kill < 4; ++kill) g.ui().AddToReward(500, true);
        EXPECT_EQ(g.enemyCount(), row.firstWave);
        EXPECT_EQ(log.count("too few free points"), 1);
    }
}

TEST(Spawning, AirModeFlyersComeFromTheFirstThreeTemplatesAtAllButTheLastPoint) {
    GamePlay g;
    g.start({{kMode, 2}, {kCurrentLevelAir, 0}});
    game::GameManager& gm = g.gm();
    std::set<std::string> kinds;
    std::set<int> points;
    for (int i = 0; i < 200; ++i) gm.SpawnEnemyCarAi();
    for (engine::GameObject* enemy : g.enemies()) {
        kinds.insert(enemy->name());
        int at = -1;
        for (size_t p = 0; p < gm.CarSpawnAi.size(); ++p) {
            if (engine::distance(gm.CarSpawnAi[p]->transform().position(),
                                 enemy->transform().position()) < 1e-3f) {
                at = static_cast<int>(p);
            }
        }
        points.insert(at);
    }
    EXPECT_EQ(g.enemyCount(), 200);
    EXPECT_EQ(kinds, (std::set<std::string>{gm.FlyingEnemy[0].name, gm.FlyingEnemy[1].name,
                                            gm.FlyingEnemy[2].name}));
    std::set<int> expected;
    for (int p = 0; p + 1 < static_cast<int>(gm.CarSpawnAi.size()); ++p) expected.insert(p);
    EXPECT_EQ(points, expected);

    // A single air point is used.
    gm.CarSpawnAi.resize(1);
    const size_t before = g.enemies().size();
    gm.SpawnEnemyCarAi();
    ASSERT_EQ(g.enemies().size(), before + 1);
    EXPECT_TRUE(engine::distance(g.enemies().back()->transform().position(),
                                 gm.CarSpawnAi[0]->transform().position()) < 1e-3f);
}

TEST(Spawning, AirModeRobotWavesPlaceNothing) {
    GamePlay g;
    g.start({{kMode, 2}, {kCurrentLevelAir, 0}});
    g.gm().SpawnEnemy();
    g.gm().SpawnEnemy();
    g.gm().SpawnEnemyOnce(0);
    EXPECT_EQ(g.enemyCount(), 0);
}

TEST(Spawning, AdvancedModeDrawsFromItsChosenSet) {
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        GamePlay g;
        g.start({{kMode, 3}, {kAdvanced, set}, {kCurrentLevelAdvanced, 6}});
        game::GameManager& gm = g.gm();
        const std::vector<engine::TemplateRef>* lists[] = {
            &gm.Advancedmode_enemies_1, &gm.Advancedmode_enemies_2, &gm.Advancedmode_enemies_3};
        const int counters[] = {gm.advancedCounter1, gm.advancedCounter2, gm.advancedCounter3};
        std::set<std::string> allowed;
        for (int i = 0; i < counters[set]; ++i) allowed.insert((*lists[set])[i].name);
        g.world.advanceSeconds(2);
        for (int kill = 0; kill < 30; ++kill) g.ui().AddToReward(1, true);
        ASSERT_EQ(g.enemyCount(), 33);
        for (engine::GameObject* enemy : g.enemies()) {
            EXPECT_TRUE(allowed.count(enemy->name())) << enemy->name();
        }
    }
}

TEST(Spawning, SpawnEnemyOnceIsOneShotUntilTheHudRoutineRearmsIt) {
    GamePlay g;
    g.start({{kCurrentLevel, 0}});  // no first wave to fill the field
    game::GameManager& gm = g.gm();
    gm.SpawnEnemyOnce(0);
    gm.SpawnEnemyOnce(0);
    EXPECT_EQ(g.enemyCount(), 1);
    EXPECT_TRUE(gm.spOnce);
    // The HUD's routine waits 7 s, then re-arms it while fewer robots are counted alive.
    g.ui().startRoutine("SpawnEnemy", engine::Value(0));
    g.world.advanceSeconds(6.9);
    const int before = g.enemyCount();
    g.world.advanceSeconds(0.2);
    EXPECT_EQ(g.enemyCount(), before + 1);
}

// Counters come from the scene or the console; at the limits of int the draws stay defined.
TEST(Spawning, SpawnEnemyOnceDrawsDefinedIndicesForCountersAtTheLimitsOfInt) {
    for (int counter : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(counter);
        GamePlay g;
        g.start({{kCurrentLevel, 0}});
        game::GameManager& gm = g.gm();
        gm.enemyCounter = gm.advancedCounter1 = gm.advancedCounter2 = gm.advancedCounter3 = counter;
        gm.spOnce = false;
        gm.SpawnEnemyOnce(0);
        const int highest = std::max(0, counter - (counter > 0 ? 1 : 0));
        for (int drawn : {gm.randomEnemy, gm.advancedEnemy, gm.advancedEnemy2, gm.advancedEnemy3}) {
            EXPECT_GE(drawn, 0);
            EXPECT_LE(drawn, highest);
        }
    }
}

}  // namespace
