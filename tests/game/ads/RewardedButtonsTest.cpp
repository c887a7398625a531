// The rewarded-video buttons: their check and load schedule, the reward, and what they do
// without a manager, without a network or enabled again.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/ads/WatchVideoHelper.h"
#include "game/ads/WatchVideoStandAlone.h"
#include "game/progress/PrefKeys.h"
#include "platform/console/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using ads_test::AdsWorld;
using game::AdmobVantaAds_Multiple;
using game::WatchVideoHelper;
using Lines = std::vector<std::string>;

// Most tests use the one world `a`, built new for the test by the fixture. The table-driven tests
// build an AdsWorld per row instead, so that coins, loaded videos and log lines of one row can't
// reach the next.
class RewardedButtons : public ::testing::Test {
  protected:
    AdsWorld a;

    // A button with a label and the component `T` on it, its success event bound to the
    // component's own test target.
    template <class T = WatchVideoHelper>
    T& button(const std::type_identity_t<std::function<void(T&)>>& more = {}) {
        // The parameter's type_identity_t keeps T from being deduced from the lambda, so T is
        // either named in the call or WatchVideoHelper. `more` runs last and can override what is
        // set up here.
        return a.add<T>("WatchVideo", [&](T& b) {
            engine::GameObject& o = b.gameObject();
            o.addComponent<engine::Button>();
            engine::GameObject& label = a.world.createObject("Label", &o.transform());
            label.addComponent<engine::Text>();
            b.onRewardedSuccess.onActionComplete.push_back(game::AdAction(b, "TetsSuccess"));
            if (more) more(b);
        });
    }
    // Runs the manager through its start-up, 7.5 s, before a button exists. The log is cleared
    // afterwards so that counts in a test start from this point.
    AdmobVantaAds_Multiple& managerStarted() {
        AdmobVantaAds_Multiple& m = a.manager();
        a.seconds(7.5);
        a.log.clear();
        return m;
    }
    static std::string label(const game::RewardedVideoButton& b) {
        return b.watchVideoBtnTxt->text;
    }
    // Follows the component's own pointer, so it can't be used on a button that was never wired.
    // The offline stand-alone test compares that pointer with nullptr instead.
    static bool on(const game::RewardedVideoButton& b) { return b.watchVideoBtn->interactable; }
};

TEST_F(RewardedButtons, AnAvailableVideoTurnsTheButtonOnAfterOneSecond) {
    managerStarted();
    WatchVideoHelper& b = button();
    EXPECT_FALSE(on(b));
    // One frame of 1/60 s short of the second: the button must still be off after 59 frames and on
    // after the 60th.
    a.seconds(1 - 1.0 / 60);
    EXPECT_FALSE(on(b));
    a.frames(1);
    EXPECT_TRUE(on(b));
    EXPECT_EQ(label(b), "Watch Video");
    // The counter tells how the routine ended: 5 after a video was found, 6 after giving up in the
    // test without videos.
    EXPECT_EQ(b.counter, 5);
}

TEST_F(RewardedButtons, WithoutVideosTheChecksFallAt1_4_7_11_And20Seconds) {
    // A video that becomes available at `from` is seen at the next check.
    struct Case {
        double from;
        double seenAt;  // < 0: never, the routine gives up at 26 s
    };
    // A video that arrives at 2 s has missed the check at 1 s and is seen at 4 s; one at 12 s has
    // just missed the check at 11 s and waits until 20 s. At 21 s the last check is over, so the
    // button stays off.
    const Case cases[] = {{2, 4}, {5, 7}, {8, 11}, {12, 20}, {21, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        AdsWorld w;
        // Nothing may fill during the manager's start, or the button would turn on at its first
        // check whatever `from` says.
        w.net.noFill = "*";
        AdmobVantaAds_Multiple& m = w.manager();
        w.seconds(7.5);
        const double t0 = w.now();
        WatchVideoHelper& b = w.add<WatchVideoHelper>(
            "Button", [](auto& h) { h.gameObject().template addComponent<engine::Button>(); });
        double seen = -1;
        // 30 s reaches past the point where the routine gives up, so a button that is still off by
        // then counts as never turned on.
        while (w.now() - t0 < 30) {
            w.frames(1);
            // The small tolerance absorbs rounding in the summed frame times. The flag is set
            // after the frame has run, so the routine can notice it in a later frame at the
            // earliest.
            if (w.now() - t0 >= c.from - 1e-9 && !m.vantaAds.vantaRewardedLoaded) {
                m.vantaAds.vantaRewardedLoaded = true;  // no more loads are answered after it
                w.net.noFill = "";
            }
            // Keeps the first frame in which the button is on. If there is none, `seen` stays -1,
            // which is what the last row expects.
            if (seen < 0 && b.watchVideoBtn->interactable) seen = w.now() - t0;
        }
        EXPECT_NEAR(seen, c.seenAt, 1e-6);
    }
}

TEST_F(RewardedButtons, WithoutVideosTheButtonAsksForLoadsAt1And11SecondsAndGivesUpAt26) {
    a.net.noFill = "*";
    a.manager();
    a.seconds(7.5);
    const double t0 = a.now();
    WatchVideoHelper& b = button();
    a.seconds(27);
    Lines vantaLoads;
    for (const std::string& line : a.journal({"placement"}, t0)) {
        // The spaces around the word select the requests and leave out notices that contain
        // `loaded`.
        if (line.find(" load ") != std::string::npos) vantaLoads.push_back(line);
    }
    // The helper's own request as its routine starts, then the checks' at 1 and 11 s.
    EXPECT_EQ(vantaLoads, (Lines{"1.000 placement load vr", "1.000 placement load vr",
                                 "11.000 placement load vr"}));
    EXPECT_FALSE(on(b));
    EXPECT_EQ(label(b), "Video No Available yet");
    EXPECT_EQ(b.counter, 6);
    // Asked again, the button looks again.
    a.net.noFill = "";
    b.CheckForAdAvailable();
    a.seconds(1);
    EXPECT_FALSE(on(b));  // loads were just asked for
    // 1 s and 3 s more make 4 s, the time of the second check. The first check found nothing and
    // asked for loads, which have been answered by now.
    a.seconds(3);
    EXPECT_TRUE(on(b));
}

TEST_F(RewardedButtons, WatchingAVideoGrantsCoinsAndTheSuccessEventOnce) {
    struct Case {
        const char* name;
        bool giveCoin;
        bool duplicates;
        bool admobPriority;
        int coinsAfter;
    };
    // One reward is 500 coins, so 1200 becomes 1700. If a repeated notice paid again, the rows
    // with duplicates would end at 2200.
    const Case cases[] = {
        {"coins, Admob", true, false, true, 1700},
        {"coins, Admob, every notice twice", true, true, true, 1700},
        {"coins, Vanta, every notice twice", true, true, false, 1700},
        {"no coins", false, false, true, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.net.duplicateCallbacks = c.duplicates;
        w.world.prefs().setInt(game::keys::kCoins, 1200);
        w.manager();
        w.seconds(7.5);
        WatchVideoHelper& b = w.add<WatchVideoHelper>("Button", [&](WatchVideoHelper& h) {
            h.gameObject().addComponent<engine::Button>();
            h.giveCoin = c.giveCoin;
            h.admobPriority = c.admobPriority;
            h.onRewardedSuccess.onActionComplete.push_back(game::AdAction(h, "TetsSuccess"));
        });
        w.seconds(1);
        ASSERT_TRUE(b.watchVideoBtn->press());
        EXPECT_TRUE(b.isStillDisplaying);
        w.seconds(1);  // the button's next check
        EXPECT_FALSE(b.watchVideoBtn->interactable);
        // Together with the second above this is 5.1 s after the press, just past the end of a 5 s
        // video.
        w.seconds(4.1);
        EXPECT_EQ(w.world.prefs().getInt(game::keys::kCoins), c.coinsAfter);
        // The success event must come once in all rows, also when no coins are given and when the
        // network repeats its notices.
        EXPECT_EQ(w.log.count("Succes demo event"), 1);
        EXPECT_FALSE(b.isStillDisplaying);
        EXPECT_EQ(w.net.onScreen(), "");
    }
}

TEST_F(RewardedButtons, AVideoClosedEarlyLeavesTheButtonWaiting) {
    managerStarted();
    WatchVideoHelper& b = button([](auto& h) { h.giveCoin = true; });
    a.seconds(1);
    b.watchVideoBtn->press();
    a.seconds(2);
    // Closes the video 2 s into its 5 s, before the reward is due. The 10 s that follow leave time
    // for a late reward or another check to show up.
    a.net.Close();
    a.seconds(10);
    EXPECT_EQ(a.world.prefs().getInt(game::keys::kCoins), 0);
    EXPECT_TRUE(b.isStillDisplaying);
    EXPECT_FALSE(on(b));
    // The wait for a video that is still marked as displaying shows the same label as the wait for
    // a connection, though the network is reachable here.
    EXPECT_EQ(label(b), "please connect to internet");
}

TEST_F(RewardedButtons, OfflineTheButtonWaitsEveryPhysicsStep) {
    managerStarted();
    WatchVideoHelper& b = button();
    a.net.reachable = false;
    a.seconds(3);
    EXPECT_FALSE(on(b));
    EXPECT_EQ(label(b), "please connect to internet");
    // The counter doesn't move while offline: 3 s of waiting leave it at 1, so the time without a
    // connection uses up none of the later checks.
    EXPECT_EQ(b.counter, 1);
    a.net.reachable = true;
    // Far shorter than the 3 s between the first two checks, so the button can turn on here only
    // if the wait looks at the connection again within a few physics steps.
    a.seconds(0.05);
    EXPECT_TRUE(on(b));
}

TEST_F(RewardedButtons, TheRoutineWaitsInGameTime) {
    managerStarted();
    WatchVideoHelper& b = button();
    // With the time scale at 0 the routine's first second doesn't pass, however many frames run.
    // After the scale is back at 1 that second is still to be waited for.
    a.world.time().setTimeScale(0);
    a.seconds(5);
    EXPECT_FALSE(on(b));
    a.world.time().setTimeScale(1);
    a.seconds(1);
    EXPECT_TRUE(on(b));
}

TEST_F(RewardedButtons, AnotherEnableDoesNotAddAnotherClick) {
    AdmobVantaAds_Multiple& m = managerStarted();
    WatchVideoHelper& b = button();
    // If enabling added a listener without removing the earlier one, the first enable and these
    // three would make a single press call the manager four times.
    for (int i = 0; i < 3; ++i) {
        b.gameObject().setActive(false);
        b.gameObject().setActive(true);
    }
    a.seconds(1);
    b.watchVideoBtn->press();
    EXPECT_EQ(m.callCount("CallAdmob_Vanta_RewardeVideo"), 1);
}

TEST_F(RewardedButtons, WithoutAManagerTheButtonStaysOffAndAPressDoesNothing) {
    WatchVideoHelper& b = button();
    a.seconds(3);
    EXPECT_FALSE(on(b));
    EXPECT_EQ(label(b), "Video No Available yet");
    // Called directly because the button is off. The call must leave isStillDisplaying unset,
    // since no video will come to clear it.
    b.CallRewardedVideo();
    a.seconds(1);
    EXPECT_FALSE(b.isStillDisplaying);
    EXPECT_EQ(a.log.count("no ad manager: not initialised, no video"), 1);
    // A manager that comes later is found.
    a.manager();
    // The test neither enables the button again nor calls CheckForAdAvailable, so the button has
    // to pick up the new manager by itself.
    a.seconds(8);
    EXPECT_TRUE(on(b));
}

TEST_F(RewardedButtons, TheStandAloneButtonsLoadsServeTheManager) {
    // The manager's own rewarded units found nothing.
    a.net.noFill = "r0,r1,r2,vr";
    AdmobVantaAds_Multiple& m = a.manager();
    a.seconds(7.5);
    ASSERT_FALSE(m.isAdmob_Vanta_RewardedVideoAvailable());
    a.net.noFill = "";
    const double t0 = a.now();
    auto& b = button<game::WatchVideoStandAlone>([](auto& s) {
        s.rewardedVideoAds.initDelay = 0.5f;
        game::Dec_AdmobRewardedIds unit;
        unit.rewardedId = "s0";
        s.rewardedVideoAds.rewardedIds.push_back(unit);
        s.giveCoin = true;
    });
    a.seconds(4);
    EXPECT_TRUE(b.isAdmobInitialized);
    // The request goes out one frame after the 0.5 s delay, 0.5 + 1/60 = 0.517 s, and is answered
    // half a second later at 1.017 s.
    EXPECT_EQ(a.journal({"rewarded"}, t0),
              (Lines{"0.517 rewarded load s0", "1.017 rewarded loaded s0"}));
    EXPECT_TRUE(b.isAdmobRewardedVideoAvailable());
    EXPECT_TRUE(m.isAdmobRewardedVideoAvailable());  // its handlers heard the shared video
    EXPECT_TRUE(on(b));
    // The press goes to the manager, which shows the shared video and runs the reward; the
    // button's own reward method only shows diagnostics.
    b.watchVideoBtn->press();
    EXPECT_EQ(m.callCount("CallAdmob_Vanta_RewardeVideo"), 1);
    EXPECT_EQ(a.net.onScreen(), "rewarded s0");
    a.seconds(5.1);
    EXPECT_EQ(a.world.prefs().getInt(game::keys::kCoins), 500);
}

TEST_F(RewardedButtons, TheStandAloneButtonCreatedOfflineIsNeverWired) {
    AdmobVantaAds_Multiple& m = a.manager();
    // The network must be gone before the button is created, because the component looks at it
    // then. Coming back online later doesn't make up for the skipped wiring.
    a.net.reachable = false;
    auto& b = button<game::WatchVideoStandAlone>();
    EXPECT_EQ(a.toastCount("Loading Game with less coverage "), 1);
    a.net.reachable = true;
    a.seconds(10);
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.watchVideoBtn, nullptr);
    // Fetched from the object, since the component's own pointer is null. From here on the local
    // name hides the fixture's `button` helper.
    engine::Button& button = *b.gameObject().getComponent<engine::Button>();
    EXPECT_EQ(button.onClick.listenerCount(), 0);
    button.press();
    EXPECT_EQ(m.callCount("CallAdmob_Vanta_RewardeVideo"), 0);
}

TEST_F(RewardedButtons, EveryFieldIsReachableByItsPathFromTheConsole) {
    managerStarted();
    // The result isn't needed: the button exists so that the console path starting with
    // WatchVideoHelper finds a component.
    button();
    engine::Console console(a.world);
    EXPECT_EQ(console.execute("get AdmobVantaAds_Multiple.admobAds.bannerAds.bannerIds[2]."
                              "bannerCallBacksHandler.isBannerOpened"),
              Lines{"false"});
    EXPECT_EQ(console.execute("get AdmobVantaAds_Multiple.admobAds.interStitialAds."
                              "interstitialIds[1].interstitial"),
              Lines{"InterstitialAd i1 (loaded)"});
    EXPECT_EQ(console.execute("get AdmobVantaAds_Multiple.calls"), Lines{"[0 items]"});
    EXPECT_EQ(console.execute("get WatchVideoHelper.coins"), Lines{"500"});
    // The value is read back from `a.net` and not through the console, which shows that `set`
    // reached the simulator the world uses.
    console.execute("set AdNetworkSimulator.noFill b0");
    EXPECT_EQ(a.net.noFill, "b0");
}

}  // namespace
