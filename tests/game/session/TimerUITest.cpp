// The level countdown: its texts, the warning panel, time over and the paused clock.
#include <gtest/gtest.h>

#include <string>

#include "game/outcome/SessionRecord.h"
#include "game/session/GamePlayFixture.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

TEST(Timer, FirstFrameShowsTheLevelTime) {
    struct Row {
        int mode;
        const char* clock;
    };
    // Level index 0 lasts 90 s; free mode 240 s.
    for (const Row& row : {Row{0, "01 : 30"}, Row{4, "04 : 00"}}) {
        SCOPED_TRACE(row.mode);
        GamePlay g;
        g.start({{kMode, row.mode}});
        EXPECT_EQ(g.timer().timertxt->text, row.clock);
        // Both start times lie well above the 30 s at which the warning appears.
        EXPECT_FALSE(g.shown(g.timer().timerleftpanel));
    }
}

TEST(Timer, ClockReadsTwoDigitMinutesAndSecondsOfTheTimeBeforeTheFrame) {
    struct Row {
        float left;
        const char* clock;
    };
    // Fractions are cut off, not rounded: 59.99 reads "00 : 59", and 125.4 gives 125 / 60 = 2
    // minutes with 5 seconds left over.
    const Row rows[] = {{125.4f, "02 : 05"}, {600, "10 : 00"},  {59.99f, "00 : 59"},
                        {61, "01 : 01"},     {9.5f, "00 : 09"}, {3599.9f, "59 : 59"}};
    GamePlay g;
    g.start({{kCurrentLevel, 6}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        // The clock text is written from this value before the frame's 1/60 s is subtracted, so
        // 600 still reads "10 : 00" although `myTime` is already below it afterwards.
        g.timer().myTime = row.left;
        g.world.advanceFrames(1);
        EXPECT_EQ(g.timer().timertxt->text, row.clock);
        EXPECT_FLOAT_EQ(g.timer().myTime, row.left - 1.0f / 60);
    }
}

TEST(Timer, WarningPanelShowsFromTheFrameTheTimeDropsBelowThirty) {
    GamePlay g;
    g.start({{kCurrentLevel, 0}});
    game::TimerUI& timer = g.timer();
    bool seen = false;
    // From 90 s down to 30 s takes 60 s of frames; the two spare seconds absorb float error and
    // still end the loop if the warning never comes.
    for (int frame = 0; frame < 62 * 60 && !seen; ++frame) {
        g.world.advanceFrames(1);
        // Compared on every frame, so a panel that shows too early fails as well as one that shows
        // too late.
        ASSERT_EQ(g.shown(timer.timerleftpanel), timer.myTime < 30) << timer.myTime;
        seen = timer.myTime < 30;
    }
    ASSERT_TRUE(seen);
    // On this frame the panel uses the time after the subtraction, about 29.98, and the clock the
    // time before it, so they read 29 and 30.
    EXPECT_EQ(timer.timelefttxt->text, "29");
    EXPECT_EQ(timer.timertxt->text, "00 : 30");
    g.world.advanceSeconds(10);
    EXPECT_EQ(timer.timelefttxt->text, "19");
}

TEST(Timer, AZeroStartTimeExpiresOnTheFirstFrame) {
    GamePlay g;
    g.load({{kCurrentLevel, 6}});
    // Must be set before the first frame, which copies the level's time into the countdown.
    g.gm().Levels->transform().child(6).gameObject().getComponent<game::LevelStats>()->time = 0;
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    EXPECT_EQ(g.timer().timertxt->text, "00 : 00");
    EXPECT_EQ(g.timeScale(), 0);
}

class TimeOver : public ::testing::Test {
  protected:
    GamePlay g;
    game::AdmobVantaAds_Multiple* ads = nullptr;
    void SetUp() override {
        // Added before the start so that ad calls are counted from the first frame on.
        ads = &g.addAdManager();
        g.start({{kCurrentLevel, 0}});
    }
};

TEST_F(TimeOver, FreezesTheGameAndReportsOnce) {
    // Two frames leave about 0.001 s and the third goes below zero, so time over must fall on
    // exactly that frame.
    g.timer().myTime = 2.0f / 60 + 0.001f;
    g.world.advanceFrames(2);
    EXPECT_FALSE(g.shown(g.ui().LoseDialouge));
    EXPECT_EQ(g.timer().addd, 0);
    g.world.advanceFrames(1);
    EXPECT_EQ(g.timer().timertxt->text, "00 : 00");
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_EQ(g.world.listenerVolume(), 0);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    EXPECT_TRUE(g.shown(g.gm().levelfailedsound));
    EXPECT_FALSE(g.shown(g.timer().timerleftpanel));
    EXPECT_EQ(g.timer().addd, 1);
    EXPECT_EQ(game::SessionRecord::of(g.world).outcome, "timeout");

    // From the next frame the panel is back with the frozen remainder; no second report.
    g.world.advanceFrames(1);
    EXPECT_TRUE(g.shown(g.timer().timerleftpanel));
    EXPECT_EQ(g.timer().timelefttxt->text, "0");
    // Sound and time are switched back on by hand to show that the expired timer turns them off
    // again on each frame, while the ad call and the report stay at one.
    g.world.setListenerVolume(1);
    g.world.time().setTimeScale(1);
    g.world.advanceFrames(1);
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_EQ(g.world.listenerVolume(), 0);
    g.world.advanceSeconds(5);
    EXPECT_EQ(ads->callCount("CallAdmob_Vanta_Interstitial"), 1);
    EXPECT_EQ(g.timer().timertxt->text, "00 : 00");
}

TEST_F(TimeOver, StillComesUnderTheWinDialogWhenTheTimerIsNotHidden) {
    // The scene hides the timer with the HUD at victory; without that the clock runs on.
    auto& hidden = g.ui().hidecanvas;
    // Must come before the points are added, because reaching them is what hides the objects in
    // this list.
    std::erase_if(hidden, [&](const auto& o) { return o.get() == &g.timer().gameObject(); });
    g.ui().AddToReward(g.gm().levelStats->pointsToWin, false);
    g.world.advanceSeconds(5.1);
    ASSERT_TRUE(g.shown(g.ui().WinDialouge));
    EXPECT_EQ(g.timeScale(), 1);
    // Half a second left and a full second played, so the countdown surely ends while the win
    // dialog is open.
    g.timer().myTime = 0.5f;
    g.world.advanceSeconds(1);
    EXPECT_TRUE(g.shown(g.ui().LoseDialouge));
    EXPECT_EQ(g.timeScale(), 0);
    // The run's outcome is the first reached.
    EXPECT_EQ(game::SessionRecord::of(g.world).outcome, "won");
}

TEST_F(TimeOver, TheSceneStopsTheClockAtVictory) {
    g.ui().AddToReward(g.gm().levelStats->pointsToWin, false);
    // One frame lets the victory take effect before the remaining time is sampled.
    g.world.advanceFrames(1);
    const float left = g.timer().myTime;
    g.world.advanceSeconds(20);
    EXPECT_FLOAT_EQ(g.timer().myTime, left);
}

TEST_F(TimeOver, PauseStopsTheClock) {
    g.world.advanceSeconds(3);
    g.ui().Pause();
    g.world.advanceFrames(1);
    const float left = g.timer().myTime;
    const std::string clock = g.timer().timertxt->text;
    // Longer than the level's 90 s, so a clock that still ran would also bring up the lose dialog.
    g.world.advanceSeconds(120);
    EXPECT_FLOAT_EQ(g.timer().myTime, left);
    EXPECT_EQ(g.timer().timertxt->text, clock);
    EXPECT_FALSE(g.shown(g.ui().LoseDialouge));
}

}  // namespace
