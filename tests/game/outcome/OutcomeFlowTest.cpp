// The HUD's outcome flow in the real "GamePlay" scene: rewards, the victory and defeat
// sequences with their delays, unlocking, pause, and leaving the level.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/outcome/SessionRecord.h"
#include "game/session/GamePlayFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/packages/WeaponLauncher.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// Plays the level scene through the HUD manager: rewards or damage go in, the clock is advanced
// past the delays, and dialogs, stored progress, ad calls and the time scale are read back. Each
// test calls `g.start` itself with the stored values it needs, since the scene picks them up while
// loading. At 60 frames a second the victory image is due 1 s after the target, the win dialog 5 s
// after it and the lose dialog 2.5 s after death.
class Outcome : public ::testing::Test {
  protected:
    GamePlay g;
    game::AdmobVantaAds_Multiple* ads = nullptr;

    // The ad manager is added before a test starts the scene, because the HUD calls it as soon as
    // it is created.
    void SetUp() override { ads = &g.addAdManager(); }
    // Asked for anew on each use. Restart and NextLevel replace the whole scene, so a reference
    // kept across them would point at the old manager.
    game::UIManager& ui() { return g.ui(); }
    game::GameManager& gm() { return g.gm(); }
    int interstitials() { return ads->callCount("CallAdmob_Vanta_Interstitial"); }
    // True when every launcher under every missile holder is homing, so one that is switched off
    // makes it false. With no launchers at all it is true.
    bool homing() {
        for (const auto& holder : ui().missile) {
            for (auto* launcher : holder->getComponents<engine::WeaponLauncher>()) {
                if (!launcher->homing) return false;
            }
        }
        return true;
    }
};

TEST_F(Outcome, CreationHidesTheBannerAndRewardsCountAtOnce) {
    // The balance starts at 40 so that adding can be told from overwriting: 40 + 500 = 540, then +
    // 50 = 590.
    g.start({{kCurrentLevel, 0}, {kTotalGolds, 40}});
    EXPECT_EQ(ads->callCount("HideBannerAdAdmob"), 1);
    ui().AddToReward(500, true);
    EXPECT_EQ(ui().currentPoints, 500);
    EXPECT_EQ(ui().gainedPTS->text, "500");
    EXPECT_EQ(ui().freemodePTS->text, "500");
    EXPECT_EQ(ui().scorePopUp->text, "+ 500");
    EXPECT_TRUE(ui().scorePopUp->gameObject().activeSelf());
    EXPECT_EQ(g.pref(kTotalGolds), 540);
    ui().AddToVehicleReward(50);
    // The pop-up shows the last reward alone, while the gained points below show the sum of both,
    // 550.
    EXPECT_EQ(ui().scorePopUp->text, "+ 50");
    EXPECT_EQ(g.pref(kTotalGolds), 590);
    EXPECT_EQ(ui().gainedPTS->text, "550");
    // 550 points are short of this level's target of 1000, so no victory may be waiting.
    EXPECT_FALSE(ui().isInvoking("PlayerVictory"));
}

TEST_F(Outcome, ReachingTheTargetRunsTheVictorySequence) {
    // The stored 300 level points make the later sum visible: 300 + 1000 = 1300.
    g.start({{kCurrentLevel, 0}, {kLevelPoints, 300}});
    // The rewards below are chosen for this target, so the test stops here if the level's data
    // changes.
    ASSERT_EQ(gm().levelStats->pointsToWin, 1000);
    ui().AddToReward(500, true);
    EXPECT_FALSE(g.shown(ui().levelcompletehurdle));
    ui().AddToReward(500, true);  // exactly the target
    EXPECT_TRUE(g.shown(ui().levelcompletehurdle));
    for (const auto& part : ui().hidecanvas) EXPECT_FALSE(part->activeSelf()) << part->name();

    // 59 frames are just under one second and the next frame completes it, which pins the victory
    // image to the exact frame.
    g.world.advanceFrames(59);
    EXPECT_FALSE(g.shown(ui().victoryImg));
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(ui().victoryImg));
    EXPECT_EQ(g.world.listenerVolume(), 0);

    // 60 + 239 + 1 = 300 frames, so the win dialog comes exactly five seconds after the target was
    // reached.
    g.world.advanceFrames(239);
    EXPECT_FALSE(g.shown(ui().WinDialouge));
    EXPECT_FALSE(ui().iscomplete);
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(ui().WinDialouge));
    // Stored points, unlocking, the ad and the progression event belong to this moment and not to
    // the one when the target was reached.
    EXPECT_TRUE(ui().iscomplete);
    EXPECT_TRUE(g.shown(gm().levelcompletesound));
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(ui().totalcoins->text, "1000");
    EXPECT_EQ(g.pref(kLevelPoints), 1300);
    EXPECT_EQ(g.pref(kUnlockedLevels), 1);
    EXPECT_TRUE(g.shown(ui().Next));
    EXPECT_FALSE(homing());
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(g.progressionNames(), std::vector<std::string>{"start: Level 0 Won"});
    EXPECT_EQ(game::SessionRecord::of(g.world).outcome, "won");
}

// A reward after the target, within the victory's five seconds, still counts, but the level
// is won once: one win dialog, one addition to the stored level points, one progression
// event and one interstitial.
TEST_F(Outcome, ASecondRewardAfterTheTargetCountsButWinsOnce) {
    g.start({{kCurrentLevel, 0}});
    ui().AddToReward(1000, false);
    g.world.advanceSeconds(2);
    // Given at 2 s, so a second victory started by this reward would open its dialog at 7 s.
    ui().AddToReward(500, false);
    g.world.advanceSeconds(3.01);  // the win dialog at 5 s
    EXPECT_TRUE(g.shown(ui().WinDialouge));
    // The total is read when the dialog opens, so the late reward is in it: 1000 + 500.
    EXPECT_EQ(g.pref(kLevelPoints), 1500);
    EXPECT_EQ(interstitials(), 1);
    // Goes on to about 10 s, well past the 7 s at which a second win would have shown up in the
    // counts.
    g.world.advanceSeconds(5);
    EXPECT_EQ(g.pref(kLevelPoints), 1500);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(g.progressionNames(), std::vector<std::string>{"start: Level 0 Won"});
    EXPECT_EQ(g.pref(kUnlockedLevels), 1);
}

struct UnlockRow {
    const char* name;
    int mode;
    int current;   // the mode's current level index
    int unlocked;  // the mode's unlocked level before the win
    // Equal to `unlocked` when the win opens nothing new.
    int unlockedAfter;
    // False on the last level, where there is nothing to go on to.
    bool nextShown;
};

TEST_F(Outcome, WinsUnlockOnlyFromTheHighestLevelAndNeverPastTheLast) {
    // Levels count from 0 and 49 is the last. A win moves the unlocked level up by one when the
    // current level equals it, so 3 becomes 4, while replaying level 2 with 5 unlocked leaves 5.
    // From 48 the step to 49 still happens, and at 49 both the step and the Next button are gone.
    const UnlockRow rows[] = {
        {"classic, newest level", 0, 3, 3, 4, true},
        {"classic, replaying an older level", 0, 2, 5, 5, true},
        {"tank, newest level", 1, 7, 7, 8, true},
        {"air, newest level", 2, 0, 0, 1, true},
        {"advanced, newest level", 3, 11, 11, 12, true},
        {"classic, level index 48", 0, 48, 48, 49, true},
        {"classic, the last level", 0, 49, 49, 49, false},
        {"tank, the last level", 1, 49, 49, 49, false},
    };
    for (const UnlockRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new game for each row, so progress stored by one row can't reach the next.
        GamePlay run;
        const auto current = game::currentLevelKey(row.mode);
        const auto unlocked = game::unlockedLevelKey(row.mode);
        // Both keys are optional values and are dereferenced below, so a mode without keys has to
        // stop the test here.
        ASSERT_TRUE(current && unlocked);
        // Written before the start, because the level is chosen from these values while the scene
        // loads.
        run.world.prefs().setInt(*current, row.current);
        run.world.prefs().setInt(*unlocked, row.unlocked);
        run.start({{kMode, row.mode}});
        // Pays exactly the level's own target, so the rows don't depend on how many points each
        // level asks for.
        run.ui().AddToReward(run.gm().levelStats->pointsToWin, false);
        run.world.advanceSeconds(5.1);
        ASSERT_TRUE(run.shown(run.ui().WinDialouge));
        EXPECT_EQ(run.pref(unlocked->c_str()), row.unlockedAfter);
        EXPECT_EQ(run.shown(run.ui().Next), row.nextShown);
        // The event carries the level index counted from 0, unlike the level label on screen.
        EXPECT_EQ(run.progressionNames().back(),
                  "start: Level " + std::to_string(row.current) + " Won");
        // No other mode's progress moves.
        for (int other = 0; other < 4; ++other) {
            if (other == row.mode) continue;
            EXPECT_EQ(run.pref(game::unlockedLevelKey(other)->c_str()), 0) << other;
        }
    }
}

// A tampered store or the console can bring every sum to the limits of int: the score and
// the level keys stop there, the stored totals wrap as the coin balance always has.
TEST_F(Outcome, SumsAtTheLimitsOfIntStayDefined) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // All three stored values sit at the upper limit, so a single unguarded addition to one of
    // them would show.
    g.start({{kCurrentLevel, kMax}, {kUnlockedLevels, kMax}, {kLevelPoints, kMax}});
    gm().levelNo = 3;  // as `set GameManager.levelNo 3` would, so the win unlocks
    ui().AddToReward(kMax, false);
    // The first reward already fills the score, so this one has to leave it where it is.
    ui().AddToReward(kMax, false);
    EXPECT_EQ(ui().currentPoints, kMax);
    EXPECT_EQ(ui().gainedPTS->text, std::to_string(kMax));
    // 2 * (2^31 - 1) = 2^32 - 2, which is -2 once reduced to 32 bits.
    EXPECT_EQ(g.pref(kTotalGolds), -2) << "2 * INT_MAX wrapped at 32 bits";
    g.world.advanceSeconds(5.1);
    ASSERT_TRUE(g.shown(ui().WinDialouge));
    // The win ran once: the stored INT_MAX + the level's INT_MAX, wrapped at 32 bits.
    EXPECT_EQ(g.pref(kLevelPoints), -2);
    // One more than the maximum would wrap to a large negative level, so the key stays put. The
    // same holds for the current level after NextLevel.
    EXPECT_EQ(g.pref(kUnlockedLevels), kMax);
    ui().NextLevel();
    EXPECT_EQ(g.pref(kCurrentLevel), kMax);
}

TEST_F(Outcome, FreeModeWinsUnlockNothingAndNextReplaysIt) {
    // The current level equals the unlocked one, which in mode 0 would open level 4. That 3 stays
    // 3 is therefore due to the free mode.
    g.start({{kMode, 4}, {kCurrentLevel, 3}, {kUnlockedLevels, 3}});
    ui().AddToReward(100000, false);
    g.world.advanceSeconds(5.1);
    ASSERT_TRUE(g.shown(ui().WinDialouge));
    EXPECT_TRUE(g.shown(ui().Next));
    // The event names level 0 although the stored current level is 3: free mode doesn't use that
    // key.
    EXPECT_EQ(g.progressionNames().back(), "start: Level 0 Won");
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_EQ(g.pref(game::unlockedLevelKey(mode)->c_str()), mode == 0 ? 3 : 0);
    }
    ui().NextLevel();
    // Half a second is enough for the scene to load again.
    g.world.advanceSeconds(0.5);
    EXPECT_EQ(g.pref(kCurrentLevel), 3);
    EXPECT_EQ(g.gm().levelnotext->text, "FREE MODE ");
    // Free mode plays the first child of the levels object, both before and after Next.
    EXPECT_EQ(g.gm().activeLevel.get(), &g.gm().Levels->transform().child(0).gameObject());
}

TEST_F(Outcome, DeathShowsTheLoseDialogAndKeepsTheCoins) {
    g.start({{kCurrentLevel, 0}, {kLevelPoints, 70}});
    ui().AddToReward(500, true);
    // Far more than the full health of 100, so a single hit is certain to kill.
    gm().ReducePlayerHealth(1000);
    g.world.advanceSeconds(2.5);
    ASSERT_TRUE(g.shown(ui().LoseDialouge));
    // The lose dialog freezes the game, unlike the win dialog, which leaves the time scale at 1.
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_EQ(g.world.listenerVolume(), 0);
    EXPECT_FALSE(homing());
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(game::SessionRecord::of(g.world).outcome, "lost");
    // A reward during the lose dialog still counts.
    ui().AddToReward(100, false);
    // 500 before death and 100 after it: coins are stored with each reward and death takes none
    // back.
    EXPECT_EQ(g.pref(kTotalGolds), 600);
    // Level points are added to the store by a win, so the 70 from before stays.
    EXPECT_EQ(g.pref(kLevelPoints), 70);
    EXPECT_EQ(g.pref(kUnlockedLevels), 0);

    // Called while the time scale is 0, so reloading must not depend on game time.
    ui().Restart();
    g.world.advanceSeconds(0.5);
    EXPECT_EQ(g.world.scenes().active().name(), "GamePlay");
    EXPECT_EQ(ui().currentPoints, 0);
    EXPECT_EQ(g.pref(kTotalGolds), 600);
    EXPECT_FLOAT_EQ(gm().playerHealth, 100);
    EXPECT_FALSE(g.shown(ui().LoseDialouge));
    // The new scene's timer took over and runs from the level's time again.
    EXPECT_GT(g.timer().myTime, gm().levelStats->time - 1);
    // Less than a second has passed since the reload, so the timer stands within one second below
    // the level's full time.
    EXPECT_LT(g.timer().myTime, gm().levelStats->time);
    // The freeze and the mute outlive the old scene unless they are undone, so both are checked
    // after the reload.
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(g.world.listenerVolume(), 1);
}

TEST_F(Outcome, DeathAfterTheTargetFreezesThePendingWin) {
    g.start({{kCurrentLevel, 0}});
    ui().AddToReward(1000, false);
    // Timeline: target at 0 s, death at 0.5 s, victory image at 1 s, lose dialog at 3 s, win
    // dialog due at 5 s.
    g.world.advanceSeconds(0.5);
    gm().ReducePlayerHealth(100);
    g.world.advanceSeconds(1);
    EXPECT_TRUE(g.shown(ui().victoryImg));  // at 1 s, death does not cancel it
    g.world.advanceSeconds(1.5);            // lose dialog at 3 s
    ASSERT_TRUE(g.shown(ui().LoseDialouge));
    // Far longer than the two seconds the win still lacks, so frozen time is what holds it back.
    g.world.advanceSeconds(30);
    // The time scale of 0 holds the pending "WinDelay".
    EXPECT_FALSE(g.shown(ui().WinDialouge));
    // The call is held and not cancelled: it is still waiting and would go on if time ran again.
    EXPECT_TRUE(ui().isInvoking("WinDelay"));
    EXPECT_EQ(g.pref(kUnlockedLevels), 0);
}

TEST_F(Outcome, PauseHoldsEveryPendingCallUntilResume) {
    g.start({{kCurrentLevel, 6}});
    const float pointsToWin = static_cast<float>(gm().levelStats->pointsToWin);
    // Pending: the first wave (2 s), the victory banner (1 s), the lose dialog (2.5 s),
    // the prompt's hide (2.5 s), a voice-over line (1 s).
    ui().AddToReward(static_cast<int>(pointsToWin), true);
    gm().ReducePlayerHealth(100);
    gm().Promptmessage("Paused soon");
    // Each wait has used up half a second when the pause comes, so a resume that restarted the
    // waits from zero would be noticed.
    g.world.advanceSeconds(0.5);

    ui().Pause();
    EXPECT_TRUE(g.shown(ui().PauseDialouge));
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_EQ(g.world.listenerVolume(), 0);
    EXPECT_FALSE(homing());
    EXPECT_EQ(interstitials(), 1);
    // Taken after the pause, so the comparison below covers exactly the paused minute.
    const int voiceLines = g.voiceLines();
    // Longer than each of the pending delays, so anything still running on real time would have
    // fired.
    g.world.advanceSeconds(60);
    EXPECT_FALSE(g.shown(ui().victoryImg));
    EXPECT_FALSE(g.shown(ui().LoseDialouge));
    EXPECT_TRUE(g.shown(gm().messageprompt));
    // The reward's call came first, so it placed the first wave.
    EXPECT_EQ(g.enemyCount(), 3);
    EXPECT_EQ(g.voiceLines(), voiceLines);

    ui().Resume();
    EXPECT_FALSE(g.shown(ui().PauseDialouge));
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(g.world.listenerVolume(), 1);
    EXPECT_TRUE(homing());
    // 0.5 s before the pause and 29 frames after it make 0.983 s of game time, and one more frame
    // completes the second.
    g.world.advanceFrames(29);  // 0.5 s remained of the banner's second
    EXPECT_FALSE(g.shown(ui().victoryImg));
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(ui().victoryImg));
    g.world.advanceSeconds(1);  // 2 s after the start, counted without the pause: a replacement
    EXPECT_EQ(g.enemyCount(), 4);
    // Game time is now 2 s. The prompt and the lose dialog are both due at 2.5 s, so the prompt is
    // still up here and both change after the next half second.
    EXPECT_TRUE(g.shown(gm().messageprompt));
    g.world.advanceSeconds(0.5);
    EXPECT_FALSE(g.shown(gm().messageprompt));
    EXPECT_TRUE(g.shown(ui().LoseDialouge));
}

TEST_F(Outcome, NextLevelLoadsTheFollowingLevelBehindTheLoadingDialog) {
    g.start({{kCurrentLevel, 0}});
    ui().AddToReward(1000, false);
    g.world.advanceSeconds(5.1);
    // Kept to recognise the old manager later. The new scene is ready once the instance is a
    // different one.
    const engine::Ref<game::UIManager> before = game::UIManager::instance;
    ui().NextLevel();
    EXPECT_TRUE(g.shown(ui().LoadingDialouge));
    // The next level is stored before loading begins, since the new scene reads its level from
    // there.
    EXPECT_EQ(g.pref(kCurrentLevel), 1);
    // Asynchronous: the old scene lives on for a few frames.
    g.world.advanceFrames(1);
    EXPECT_TRUE(game::UIManager::instance == before);
    g.world.advanceSeconds(0.5);
    // An assertion, because everything below would otherwise be checked on the old scene.
    ASSERT_FALSE(game::UIManager::instance == before);
    EXPECT_EQ(g.world.scenes().active().name(), "GamePlay");
    EXPECT_EQ(gm().levelNo, 1);
    // The label counts from 1 while the level number counts from 0, so index 1 reads "LEVEL: 2".
    EXPECT_EQ(gm().levelnotext->text, "LEVEL: 2");
    EXPECT_FALSE(g.shown(ui().WinDialouge));
    EXPECT_EQ(ui().currentPoints, 0);
}

TEST_F(Outcome, LeavingWorksFromEveryFrozenState) {
    struct Row {
        const char* name;
        // Plain function pointers are enough here, because the lambdas in the table capture
        // nothing.
        void (*freeze)(GamePlay&);
        void (*leave)(game::UIManager&);
        const char* scene;
    };
    const Row rows[] = {
        {"restart from pause", [](GamePlay& p) { p.ui().Pause(); },
         [](game::UIManager& u) { u.Restart(); }, "GamePlay"},
        {"menu from pause", [](GamePlay& p) { p.ui().Pause(); },
         [](game::UIManager& u) { u.Menu(); }, "MainMenu"},
        {"restart after time over", [](GamePlay& p) { p.timer().myTime = 0; },
         [](game::UIManager& u) { u.Restart(); }, "GamePlay"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GamePlay run;
        run.start({{kCurrentLevel, 6}});
        row.freeze(run);
        // Setting the timer to zero takes effect when it next updates, so a frame has to pass
        // before the freeze can be checked.
        run.world.advanceFrames(1);
        ASSERT_EQ(run.timeScale(), 0);
        std::string loaded;
        // Added after the start, so the first load isn't recorded. It keeps the first name it
        // gets, so a later load can't cover up the scene that was asked for.
        run.world.scenes().sceneLoaded.push_back(
            [&](engine::Scene& s) { loaded = loaded.empty() ? s.name() : loaded; });
        row.leave(run.ui());
        // The time scale is still 0 when the scene is left, so this passes only if loading goes on
        // while the game is frozen.
        run.world.advanceSeconds(0.5);
        EXPECT_EQ(loaded, row.scene);
    }
}

TEST(OutcomeWithoutAds, EveryFlowRunsWithoutAnAdManager) {
    // Made without the fixture, which would have added an ad manager.
    GamePlay g;
    // Opened before the start, so the message from the HUD's creation is counted too.
    engine::LogCapture log;
    g.start({{kCurrentLevel, 0}});
    g.ui().Pause();
    g.ui().Resume();
    g.ui().AddToReward(1000, false);
    g.world.advanceSeconds(5.1);
    EXPECT_TRUE(g.shown(g.ui().WinDialouge));
    g.gm().ReducePlayerHealth(100);
    g.world.advanceSeconds(2.5);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    // Creation, pause, win and loss each ask for an ad call, which makes at least four messages.
    // They must not be logged as errors.
    EXPECT_GE(log.count("no ad manager registered"), 4);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST(OutcomeSounds, WinAndLoseSoundsPlayThroughTheMutedListener) {
    struct Row {
        const char* clip;
        bool win;
    };
    for (const Row& row : {Row{"level_complete", true}, Row{"level_failed", false}}) {
        SCOPED_TRACE(row.clip);
        GamePlay g;
        g.start({{kCurrentLevel, 0}});
        if (row.win) {
            g.ui().AddToReward(1000, false);
        } else {
            g.gm().ReducePlayerHealth(100);
        }
        // Long enough for both endings: the win dialog needs 5 s and the lose dialog 2.5 s.
        g.world.advanceSeconds(5.1);
        // Confirms that the listener really is muted, or the volume check below would prove
        // nothing about it.
        ASSERT_EQ(g.world.listenerVolume(), 0);
        const engine::AudioEvent* played = nullptr;
        // Keeps the last play event of the wanted clip. The pointer refers into the recorded
        // events, so it is used before the world moves on.
        for (const auto& e : g.audio().events()) {
            if (e.clip == row.clip && e.kind == engine::AudioEvent::Kind::Play) played = &e;
        }
        ASSERT_NE(played, nullptr);
        // The ending's sound is recorded at full volume although the listener is at 0.
        EXPECT_FLOAT_EQ(played->volume, 1);
    }
}

TEST(OutcomeVoice, EachEnemyRewardAsksForAVoiceLineASecondLater) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    g.ui().AddToReward(500, true);
    g.ui().AddToVehicleReward(50);  // no voice-over for wrecks
    // The line is due at 1 s: still silent after 59 frames, spoken on the 60th.
    g.world.advanceFrames(59);
    EXPECT_EQ(g.voiceLines(), 0);
    g.world.advanceFrames(1);
    EXPECT_EQ(g.voiceLines(), 1);
    // Leaves time for a line from the vehicle reward, which would raise the count to 2.
    g.world.advanceSeconds(3);
    EXPECT_EQ(g.voiceLines(), 1);
}

}  // namespace
