// Player health and death, the typed objective box and the self-hiding prompt.
#include <gtest/gtest.h>

#include <string>

#include "game/session/GamePlayFixture.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// Starts a level with an ad manager in place, so that a test can follow a lethal hit through to
// the lose dialog and count the ads requested. The player begins with 100 health.
class Health : public ::testing::Test {
  protected:
    GamePlay g;
    game::AdmobVantaAds_Multiple* ads = nullptr;

    void SetUp() override {
        // Must come before the start, because the scene's creation steps expect to find the ad
        // manager already there.
        ads = &g.addAdManager();
        // Level index 0 has no wave before its box is closed: no one else hits the player.
        g.start({{kCurrentLevel, 0}});
    }
    game::GameManager& gm() { return g.gm(); }
    int interstitials() { return ads->callCount("CallAdmob_Vanta_Interstitial"); }
};

TEST_F(Health, HitsLowerTheBarAndOnlyZeroOrBelowKills) {
    gm().ReducePlayerHealth(25);
    EXPECT_FLOAT_EQ(gm().playerHealth, 75);
    EXPECT_FLOAT_EQ(gm().healthbar->fillAmount(), 0.75f);
    // 75 - 74.5 leaves 0.5, which must still count as alive. The next hit of 0.5 lands exactly on
    // the limit.
    gm().ReducePlayerHealth(74.5f);
    EXPECT_FALSE(gm().gameOver);
    // The flag reads the other way round from its name: it is true while the player can still die
    // and turns false at death.
    EXPECT_TRUE(gm().deadOnce);
    gm().ReducePlayerHealth(0.5f);  // exactly 0
    EXPECT_TRUE(gm().gameOver);
    EXPECT_FALSE(gm().deadOnce);
    EXPECT_FLOAT_EQ(gm().healthbar->fillAmount(), 0);
    // The form stays where it is; the explosion takes its place.
    EXPECT_TRUE(gm().activePlayer->activeSelf());
    EXPECT_EQ(g.rootsNamed(content::kBlastTemplate), 1);
}

TEST_F(Health, DeathShowsTheLoseDialogTwoAndAHalfSecondsLater) {
    gm().ReducePlayerHealth(100);
    // 2.5 s is 150 frames, so after 149 the dialog must still be hidden and the game running. The
    // next frame opens the dialog, freezes time and mutes the sound.
    g.world.advanceFrames(149);
    EXPECT_FALSE(g.shown(g.ui().LoseDialouge));
    EXPECT_EQ(g.timeScale(), 1);
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    EXPECT_TRUE(g.shown(gm().levelfailedsound));
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_EQ(g.world.listenerVolume(), 0);
    EXPECT_EQ(interstitials(), 1);
    // The explosion went after 2 s, before the game froze.
    EXPECT_EQ(g.rootsNamed(content::kBlastTemplate), 0);
}

TEST_F(Health, TwoLethalHitsInOneFrameDieOnce) {
    gm().ReducePlayerHealth(100);
    gm().ReducePlayerHealth(100);
    EXPECT_EQ(g.rootsNamed(content::kBlastTemplate), 1);
    // Far longer than one delay, so a second one started by the second hit would have shown up as
    // another interstitial.
    g.world.advanceSeconds(10);
    // One "LoseDelay": one lose dialog, one interstitial.
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
}

TEST_F(Health, DamageWhileDyingStillCountsButNeverKillsTwice) {
    gm().ReducePlayerHealth(90);
    // 100 - 90 - 20 = -10, so health is not clamped at zero. The later hit of 5 brings it to -15,
    // while the bar stays at 0.
    gm().ReducePlayerHealth(20);  // -10
    g.world.advanceSeconds(1);
    gm().ReducePlayerHealth(5);
    EXPECT_FLOAT_EQ(gm().playerHealth, -15);
    EXPECT_FLOAT_EQ(gm().healthbar->fillAmount(), 0);
    EXPECT_EQ(g.rootsNamed(content::kBlastTemplate), 1);
    // Negative damage heals, unclamped; the bar stays within 0..1.
    gm().ReducePlayerHealth(-215);
    EXPECT_FLOAT_EQ(gm().playerHealth, 200);
    EXPECT_FLOAT_EQ(gm().healthbar->fillAmount(), 1);
    // Together with the earlier second this passes the 2.5 s delay. Healing back above zero does
    // not call off the lose dialog.
    g.world.advanceSeconds(2);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    EXPECT_EQ(interstitials(), 1);
}

// Frames until `done` holds, checking `step` after every frame; -1 if not within `limit`.
template <class Done>
int framesUntil(GamePlay& g, int limit, Done done) {
    for (int frame = 0; frame <= limit; ++frame) {
        if (done()) return frame;
        g.world.advanceFrames(1);
    }
    return -1;
}

TEST(ObjectiveBox, TypesOneCharacterPerStepAfterAFirstStep) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    game::GameManager& gm = g.gm();
    // Drops sounds from the level start, so the count below holds only what the typing adds.
    g.audio().clear();
    const std::string message = "Go, robot!";
    gm.ActivateObjectiveBox(message);
    EXPECT_TRUE(g.shown(gm.Levelinfopanel));
    EXPECT_EQ(gm.Levelinfopaneltext->text, "");

    // Each step is 0.04 s; on 1/60 s frames it ends on the third frame.
    std::string shownBefore;
    int frames = 0;
    // The limit of 200 frames keeps a text that never completes from looping forever; the frame
    // count below then fails.
    while (gm.Levelinfopaneltext->text != message && frames < 200) {
        g.world.advanceFrames(1);
        ++frames;
        const std::string& now = gm.Levelinfopaneltext->text;
        ASSERT_EQ(message.compare(0, now.size(), now), 0) << "not a prefix: " << now;
        // At most one character may be added per frame. The message is plain ASCII, so bytes and
        // characters are the same here.
        ASSERT_LE(now.size(), shownBefore.size() + 1);
        shownBefore = now;
    }
    // The message has 10 characters, so this is 3 * 11 - 3 = 30 frames, three for each character.
    EXPECT_EQ(frames, 3 * static_cast<int>(message.size() + 1) - 3);
    EXPECT_EQ(g.audio().playCount("type_click"), static_cast<int>(message.size()));
    g.world.advanceSeconds(1);
    EXPECT_EQ(gm.Levelinfopaneltext->text, message);
}

TEST(ObjectiveBox, EmptyMessageShowsAnEmptyBox) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    g.audio().clear();
    g.gm().ActivateObjectiveBox("");
    g.world.advanceSeconds(1);
    EXPECT_TRUE(g.shown(g.gm().Levelinfopanel));
    EXPECT_EQ(g.gm().Levelinfopaneltext->text, "");
    EXPECT_EQ(g.audio().playCount("type_click"), 0);
}

TEST(ObjectiveBox, TwoBoxesAtOnceTypeInTurnAndClosingLetsTypingFinish) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    game::GameManager& gm = g.gm();
    gm.ActivateObjectiveBox("ab");
    gm.ActivateObjectiveBox("XY");
    g.world.advanceSeconds(0.5);
    // Both typings run side by side and append to the same text, so their characters alternate.
    // Opening a second box does not stop the first.
    EXPECT_EQ(gm.Levelinfopaneltext->text, "aXbY");

    gm.ActivateObjectiveBox("hidden");
    // Hiding the panel stops only its display. The typing goes on behind it, and the new box has
    // also cleared the mixed text left by the first two.
    gm.HideInfoPanel();
    g.world.advanceSeconds(1);
    EXPECT_FALSE(g.shown(gm.Levelinfopanel));
    EXPECT_EQ(gm.Levelinfopaneltext->text, "hidden");
}

TEST(ObjectiveBox, KeepsMultiByteCharactersWhole) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    const std::string message = "Zerstöre 3 Roboter – schnell!";
    g.gm().ActivateObjectiveBox(message);
    // The message has 29 characters at three frames each, about 87 frames, so 200 are enough to
    // finish it.
    for (int frame = 0; frame < 200; ++frame) {
        g.world.advanceFrames(1);
        const std::string& now = g.gm().Levelinfopaneltext->text;
        // Never a partial UTF-8 sequence at the end.
        if (!now.empty()) {
            // A byte whose top two bits are set opens a multi-byte sequence and cannot be the last
            // one. The "ö" is C3 B6: a text ending in C3 gives C0 and fails, one ending in B6
            // gives 80 and passes.
            ASSERT_NE(static_cast<unsigned char>(now.back()) & 0xC0, 0xC0) << now;
        }
    }
    EXPECT_EQ(g.gm().Levelinfopaneltext->text, message);
}

TEST(ObjectiveBox, PauseFreezesTheTyping) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    g.gm().ActivateObjectiveBox("frozen text");
    g.world.advanceSeconds(0.2);
    const std::string before = g.gm().Levelinfopaneltext->text;
    // Without this, a typing that had not begun would compare empty with empty and pass the pause
    // check for nothing.
    ASSERT_FALSE(before.empty());
    g.ui().Pause();
    g.world.advanceSeconds(10);
    EXPECT_EQ(g.gm().Levelinfopaneltext->text, before);
    g.ui().Resume();
    g.world.advanceSeconds(1);
    EXPECT_EQ(g.gm().Levelinfopaneltext->text, "frozen text");
}

TEST(Prompt, HidesTwoAndAHalfSecondsAfterTheFirstPrompt) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    game::GameManager& gm = g.gm();
    gm.Promptmessage("Checkpoint");
    EXPECT_TRUE(g.shown(gm.messageprompt));
    EXPECT_EQ(gm.messagetext->text, "Checkpoint");
    g.world.advanceSeconds(1);
    gm.Promptmessage("Enemy nearby");
    // The 60 frames before the second prompt and these 89 make 149, one short of the 150 in 2.5 s.
    g.world.advanceFrames(89);  // 2.5 s after the first prompt, less one frame
    EXPECT_TRUE(g.shown(gm.messageprompt));
    g.world.advanceFrames(1);
    // The first prompt's hide is not cancelled: the second goes with it.
    EXPECT_FALSE(g.shown(gm.messageprompt));
    EXPECT_EQ(gm.messagetext->text, "Enemy nearby");
    // This runs past 3.5 s, when the second prompt's own hide is due. The panel is already hidden
    // by then and must stay so.
    g.world.advanceSeconds(1.5);
    EXPECT_FALSE(g.shown(gm.messageprompt));
}

TEST(Prompt, PauseHoldsTheHide) {
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    g.gm().Promptmessage("Hold on");
    g.ui().Pause();
    // The pause begins in the same frame as the prompt, so none of its 2.5 s has passed. The whole
    // time is still left after Resume.
    g.world.advanceSeconds(10);
    EXPECT_TRUE(g.shown(g.gm().messageprompt));
    g.ui().Resume();
    g.world.advanceSeconds(2.5);
    EXPECT_FALSE(g.shown(g.gm().messageprompt));
}

}  // namespace
