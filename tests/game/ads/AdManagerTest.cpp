// The main ad manager on the simulated networks: its start-up, the banner waterfall, the
// interstitial fall-back, the rewarded video's reward, consent and connectivity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/progress/PrefKeys.h"
#include "platform/sdk/Vanta.h"

namespace {

using ads_test::AdsWorld;
using game::AdmobVantaAds_Multiple;
using game::InitializeAdSOn;
using Lines = std::vector<std::string>;

// Stands in for a rewarded-video button: counts grants and, as the buttons do, clears the
// manager's action so repeated notices of one video grant once.
class RewardSink : public engine::Component {
    MM_COMPONENT(RewardSink, engine::Component)

  public:
    // Registers Grant under the name that the tests hand to game::AdAction.
    static void describe(engine::TypeBuilder<RewardSink>& t) { MM_OPS(t, Grant); }
    int granted = 0;
    void Grant() {
        ++granted;
        AdmobVantaAds_Multiple::instance->rewardedSuccess.clear();
    }
};

class AdManager : public ::testing::Test {
  protected:
    // A fresh simulated world for each test. The table tests make a further one per row, so no row
    // inherits loads, flags or preferences from the row before.
    AdsWorld a;

    // The manager with default options, its start-up routine and first loads done.
    AdmobVantaAds_Multiple& started(const std::function<void(AdmobVantaAds_Multiple&)>& more = {}) {
        AdmobVantaAds_Multiple& m = a.manager(more);
        // The last start-up load answers at 7.017 s, as the first test below shows, so at 7.5 s
        // nothing is in flight. Clearing the log afterwards makes the counts cover what the test
        // itself does.
        a.seconds(7.5);
        a.log.clear();
        return m;
    }
    game::Dec_AdmobBannerIds& banner(AdmobVantaAds_Multiple& m, int i) {
        return m.admobAds.bannerAds.bannerIds[i];
    }
};

// Pins the whole start-up timetable. Times are rounded from frames of 1/60 s, so 0.017 is the
// first frame. The last answer, for r2, comes at 7.017 s, which is why the test runs for 7.1 s.
// Entries that share a time keep their order: at 4.017 i0 is loaded before i1 is created.
TEST_F(AdManager, StartUpPacesEveryUnitAndLoadsBothVantaPlacements) {
    a.manager();
    a.seconds(7.1);
    // Vanta at creation, its loads 1 and 2 s later; Admob before the first frame (1/60 s),
    // banners 1 s after that and `initDelay` (0.5 s) apart, then interstitials, then the
    // rewarded loads, each pass waiting one delay more after its last unit.
    EXPECT_EQ(a.journal({"sdk", "banner", "interstitial", "rewarded", "placement"}),
              (Lines{"0.000 sdk init game",          "0.017 sdk init",
                     "0.500 sdk initialized game",   "0.517 sdk initialized",
                     "1.000 placement load vi",      "1.500 placement loaded vi",
                     "1.517 banner create b0",       "2.000 placement load vr",
                     "2.017 banner create b1",       "2.500 placement loaded vr",
                     "2.517 banner create b2",       "3.517 interstitial create i0",
                     "3.517 interstitial load i0",   "4.017 interstitial loaded i0",
                     "4.017 interstitial create i1", "4.017 interstitial load i1",
                     "4.517 interstitial loaded i1", "4.517 interstitial create i2",
                     "4.517 interstitial load i2",   "5.017 interstitial loaded i2",
                     "5.517 rewarded load r0",       "6.017 rewarded loaded r0",
                     "6.017 rewarded load r1",       "6.517 rewarded loaded r1",
                     "6.517 rewarded load r2",       "7.017 rewarded loaded r2"}));
    AdmobVantaAds_Multiple& m = *AdmobVantaAds_Multiple::instance;
    EXPECT_TRUE(m.isAdmobInitialized);
    EXPECT_TRUE(m.vantaAds.vantaInterstialLoaded);
    EXPECT_TRUE(m.vantaAds.vantaRewardedLoaded);
    EXPECT_EQ(m.vantaAds._rewardedIdVanta, "vr");
    // Down again by now, as the rewarded pass has gone through r0, r1 and r2.
    EXPECT_FALSE(m.admobAds.isRewardedStillInitilizing);
    // The shared video's loads raise the flag of every unit attached so far.
    for (const auto& unit : m.admobAds.rewardedVideoAds.rewardedIds) {
        EXPECT_TRUE(unit.rewardedCallBacksHandler.isRewardedAdLoaded);
    }
    EXPECT_TRUE(a.net.onScreen().empty());  // banners wait for the game's call
}

// Each unit asked gets a window of two seconds, and the next one is asked when the window closes
// without a load. With b0 and b1 unfilled, the loads go out at 0, 2 and 4 s and the check ends at
// 6 s. The late case uses a latency of 2.5 s: b0 and b1 answer at 2.5 and 4.5 s and show, while b2
// would answer at 6.5 s, after the end.
TEST_F(AdManager, TheBannerCheckLoadsInListOrderWithTwoSecondWindows) {
    struct Case {
        const char* name;
        const char* noFill;
        float latency;
        Lines loads;
        double endsAt;
        const char* onScreen;
        const char* last;
    };
    const Case cases[] = {
        {"first fills",
         "",
         0.5f,
         {"0.000 banner load b0"},
         2,
         "banner b0",
         "Banner load Call True checking at 0 resulted as :True"},
        {"third fills",
         "b0,b1",
         0.5f,
         {"0.000 banner load b0", "2.000 banner load b1", "4.000 banner load b2"},
         6,
         "banner b2",
         "Banner load Call True checking at 2 resulted as :True"},
        {"none fills",
         "*",
         0.5f,
         {"0.000 banner load b0", "2.000 banner load b1", "4.000 banner load b2"},
         6,
         "",
         "Banner load Call True checking at 2 resulted as :False"},
        // Answers later than their window still show: two banners at once.
        {"late answers",
         "",
         2.5f,
         {"0.000 banner load b0", "2.000 banner load b1", "4.000 banner load b2"},
         6,
         "banner b0, banner b1",
         "Banner load Call True checking at 2 resulted as :False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.manager();
        w.seconds(7.5);
        // Fill and latency change once start-up is over, so they touch the banner loads of the
        // check and not the manager's own first loads.
        w.net.noFill = c.noFill;
        w.net.loadLatency = c.latency;
        w.log.clear();
        const double t0 = w.now();
        AdmobVantaAds_Multiple::instance->CallAdmobBanner();
        // Stops one frame short of the expected end. The closing toast must be absent here and
        // present one frame later, which pins the length of the windows to the frame.
        w.seconds(c.endsAt - 1.0 / 60);
        EXPECT_EQ(w.toastCount(c.last), 0);
        w.frames(1);
        EXPECT_EQ(w.toastCount(c.last), 1);
        Lines loads;
        for (const std::string& line : w.journal({"banner"}, t0)) {
            // The spaces around the word keep the "loaded" answers out, leaving the requests.
            if (line.find(" load ") != std::string::npos) loads.push_back(line);
        }
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(w.net.onScreen(), c.onScreen);
    }
}

// The two banner flags mean different things. The loaded flag is a token that the check takes down
// when its window closes with a success; the opened flag says that the banner is on screen.
TEST_F(AdManager, AConsumedBannerStaysOnScreenUntilHidden) {
    AdmobVantaAds_Multiple& m = started();
    m.CallAdmobBanner();
    a.seconds(2);
    const auto& h = banner(m, 0).bannerCallBacksHandler;
    EXPECT_FALSE(h.isBannerLoaded);  // consumed by the check
    EXPECT_TRUE(h.isBannerOpened);
    EXPECT_EQ(a.net.onScreen(), "banner b0");
}

TEST_F(AdManager, HidingTakesDownEveryBannerAndTheNextCallBringsUnitZeroBack) {
    AdmobVantaAds_Multiple& m = started();
    // With b0 unfilled, b1 is asked at 2 s and its window closes at 4 s.
    a.net.noFill = "b0";
    m.CallAdmobBanner();  // b1 fills
    a.seconds(4);
    a.net.noFill = "";
    // A new check starts from unit 0 again, even with b1 already showing, so two banners are up at
    // once and hiding has to take down both.
    m.CallAdmobBanner();  // b0 fills
    a.seconds(2);
    ASSERT_EQ(a.net.onScreen(), "banner b1, banner b0");
    m.HideBannerAdAdmob();
    EXPECT_EQ(a.net.onScreen(), "");
    EXPECT_FALSE(banner(m, 0).bannerCallBacksHandler.isBannerOpened);
    EXPECT_FALSE(banner(m, 1).bannerCallBacksHandler.isBannerOpened);
    EXPECT_EQ(a.toastCount("Banner ad detroying at :0 / High"), 1);
    EXPECT_EQ(a.toastCount("Banner ad detroying at :1 / Medium"), 1);

    // One frame on, so that the journal read from t0 leaves out what was recorded at the moment of
    // hiding.
    a.frames(1);
    const double t0 = a.now();
    m.CallAdmobBanner();
    a.seconds(2);
    EXPECT_EQ(a.net.onScreen(), "banner b0");
    EXPECT_EQ(a.journal({"banner"}, t0), (Lines{"0.000 banner load b0", "0.500 banner loaded b0"}));
}

// Hiding does not lower the loaded flag. An answer that came after its window therefore leaves the
// flag up, and the next check takes it as a success without sending a request. The call after that
// finds the flag down and loads.
TEST_F(AdManager, ABannerHiddenBeforeItsLoadWasConsumedIsNotReloadedByTheNextCall) {
    AdmobVantaAds_Multiple& m = started();
    a.net.loadLatency = 2.5f;  // b0 and b1 answer after their windows: not consumed
    m.CallAdmobBanner();
    // By 7 s b2 has answered too: it is asked at 4 s and answers at 6.5 s.
    a.seconds(7);
    m.HideBannerAdAdmob();
    ASSERT_TRUE(banner(m, 0).bannerCallBacksHandler.isBannerLoaded);
    a.net.loadLatency = 0.5f;
    a.frames(1);

    const double t0 = a.now();
    m.CallAdmobBanner();  // consumes b0's old load after 2 s: no banner
    a.seconds(2);
    EXPECT_FALSE(banner(m, 0).bannerCallBacksHandler.isBannerLoaded);
    EXPECT_EQ(a.net.onScreen(), "");
    m.CallAdmobBanner();  // reloads b0
    a.seconds(2);
    EXPECT_EQ(a.net.onScreen(), "banner b0");
    // The times count from the first of the two calls, so 2.000 is the moment of the second call:
    // the first sent no load at all.
    EXPECT_EQ(a.journal({"banner"}, t0), (Lines{"2.000 banner load b0", "2.500 banner loaded b0"}));
}

// Destroying drops the view itself, unlike hiding, so a later check has nothing to load with until
// RequestingBanner has made new views.
TEST_F(AdManager, ADestroyedBannerIsNeverUsedAgain) {
    AdmobVantaAds_Multiple& m = started();
    m.CallAdmobBanner();
    a.seconds(2);
    // Taken before the destruction, so the destroy entry belongs to the expected events. It is the
    // sole one: the check that follows adds nothing in three seconds.
    const double t0 = a.now();
    m.DestroyBannerAdAdmob();
    EXPECT_EQ(a.net.onScreen(), "");
    EXPECT_EQ(banner(m, 0).bannerView, nullptr);
    // The check now stops at the unit without a view, silently, until a new subscription.
    m.CallAdmobBanner();
    a.seconds(3);
    EXPECT_EQ(a.events({"banner"}, t0), Lines{"banner destroy b0"});
    m.RequestingBanner();
    // Enough for three units at the pace of start-up, 1 s and then 0.5 s apart: 1.0, 1.5 and 2.0
    // s.
    a.seconds(2.1);
    m.CallAdmobBanner();
    a.seconds(2);
    EXPECT_EQ(a.net.onScreen(), "banner b0");
    EXPECT_EQ(a.log.count("on a destroyed view"), 0);
}

// A unit whose loaded flag is down costs the search one frame, so with only i2 loaded the show
// comes at 0.033 s, two frames in. A new loading pass begins 0.5 s after the call and leaves out
// units that are still loaded: in the first case i0 and i1 are requested and i2 is not. With no
// Admob unit loaded, Vanta is asked at once and its placement is loaded again straight away.
TEST_F(AdManager, InterstitialsFallBackFromTheAdmobUnitsInListOrderToVanta) {
    struct Case {
        const char* name;
        const char* noFillAtStart;
        bool reachable;
        Lines after;  // interstitial and placement journal after the game's call
    };
    const Case cases[] = {
        {"units 0 and 2 loaded",
         "i1",
         true,
         {"0.000 interstitial show i0", "0.017 interstitial opened i0",
          "0.500 interstitial create i0", "0.500 interstitial load i0",
          "1.000 interstitial loaded i0", "1.000 interstitial create i1",
          "1.000 interstitial load i1", "1.500 interstitial loaded i1"}},
        {"only unit 2 loaded",
         "i0,i1",
         true,
         {"0.033 interstitial show i2", "0.050 interstitial opened i2",
          "0.500 interstitial create i0", "0.500 interstitial load i0",
          "1.000 interstitial loaded i0", "1.000 interstitial create i1",
          "1.000 interstitial load i1", "1.500 interstitial loaded i1",
          "1.500 interstitial create i2", "1.500 interstitial load i2"}},
        {"no Admob unit, Vanta loaded",
         "i0,i1,i2",
         true,
         {"0.000 placement show vi", "0.000 placement load vi", "0.017 placement start vi",
          "0.500 placement loaded vi"}},
        {"nothing loaded anywhere",
         "i0,i1,i2,vi",
         true,
         {"0.000 placement load vi", "0.500 placement loaded vi"}},
        {"offline", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.net.noFill = c.noFillAtStart;
        w.manager();
        w.seconds(7.5);
        // Failures are meant for start-up alone; from here on the reloads are filled, as the
        // "loaded" entries expect.
        w.net.noFill = "";
        w.net.reachable = c.reachable;
        const double t0 = w.now();
        game::ads::callInterstitial();
        // Long enough to take in the last expected entries, at 1.5 s.
        w.seconds(1.6);
        EXPECT_EQ(w.journal({"interstitial", "placement"}, t0), c.after);
    }
}

// The manager's own flag and the network's answer are both needed for a show. Destroying the ad
// behind the manager's back makes them disagree. No frame runs between the call and the check, so
// the step from i0 to i1 has to happen inside the call.
TEST_F(AdManager, AFlagTheNetworkDoesNotConfirmIsPassedOverInTheSameFrame) {
    AdmobVantaAds_Multiple& m = started();
    auto& units = m.admobAds.interStitialAds.interstitialIds;
    const double t0 = a.now();
    units[0].interstitial->destroy();  // the flag stays up, the network says not loaded
    m.CallAdmobInterstitial();
    EXPECT_EQ(a.events({"interstitial"}, t0),
              (Lines{"interstitial destroy i0", "interstitial show i1"}));
}

// Runs a video to its end with the network sending each callback once and then twice. The number
// of notices differs but the grant must stay single, because the sink clears the action on the
// first notice and the later ones find nothing to run.
TEST_F(AdManager, ARewardIsGrantedOncePerWatchedVideo) {
    for (bool duplicates : {false, true}) {
        SCOPED_TRACE(duplicates ? "duplicate callbacks" : "single callbacks");
        AdsWorld w;
        w.net.duplicateCallbacks = duplicates;
        AdmobVantaAds_Multiple& m = w.manager();
        auto& sink = w.add<RewardSink>("Sink");
        w.seconds(7.5);
        w.log.clear();
        m.rewardedSuccess = game::AdAction(sink, "Grant");
        m.CallAdmob_Vanta_RewardeVideo();
        // The units share one video, and r2 was the last to load.
        EXPECT_EQ(w.net.onScreen(), "rewarded r2");
        // Long enough for the simulated video to finish and close, as the empty screen below
        // confirms.
        w.seconds(5.1);
        EXPECT_EQ(sink.granted, 1);
        // The reward method is attached once per unit set up: three notices (six doubled),
        // the first runs the action and clears it.
        EXPECT_EQ(w.toastCount("success method called multiple :"), duplicates ? 6 : 3);
        EXPECT_FALSE(m.rewardedSuccess.isSet());
        EXPECT_EQ(w.net.onScreen(), "");
    }
}

// With no action set, each of the three notices still goes through the reward method and leaves
// both toasts; the missing action must not stop it or crash it.
TEST_F(AdManager, NoActionNoReward) {
    AdmobVantaAds_Multiple& m = started();
    m.CallAdmob_Vanta_RewardeVideo();
    a.seconds(5.1);
    EXPECT_EQ(a.toastCount("Reward added successfully of Revide player  "), 3);
    EXPECT_EQ(a.toastCount("success method called multiple :"), 3);
}

// The action outlives the component it points to. The reward must notice this when the video ends,
// log it and not call into the destroyed object. One message is expected, not three, because Vanta
// is tried first here and its completion is handled once per show.
TEST_F(AdManager, AnActionWhoseComponentIsGoneRunsNothing) {
    AdmobVantaAds_Multiple& m = started();
    auto& sink = a.add<RewardSink>("Sink");
    m.rewardedSuccess = game::AdAction(sink, "Grant");
    m.CallVanta_Admob_RewardeVideo();
    // No time has passed since the call, so the object goes before the completion arrives.
    a.world.destroy(sink.gameObject());  // the scene changes mid-video
    a.seconds(5.1);
    EXPECT_EQ(a.log.count("belongs to a component that is gone; nothing run"), 1);
}

// Feeds the callbacks straight to the manager. A show start arms it for one completion, and the
// first one for the rewarded id uses that up even when the video was skipped. The id must match
// exactly: "vr-extra" grants nothing.
TEST_F(AdManager, VantaCompletionsAreHandledOncePerShowStart) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, engine::vanta::CompletionState>> completions;
        int granted;
    };
    using S = engine::vanta::CompletionState;
    const Case cases[] = {
        {"completed", {{"vr", S::Completed}}, 1},
        {"completed twice", {{"vr", S::Completed}, {"vr", S::Completed}}, 1},
        {"skipped blocks a later completion", {{"vr", S::Skipped}, {"vr", S::Completed}}, 0},
        {"an id that only contains the rewarded id", {{"vr-extra", S::Completed}}, 0},
        {"the interstitial placement", {{"vi", S::Completed}}, 0},
        {"unknown", {{"vr", S::Unknown}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        AdmobVantaAds_Multiple& m = w.manager();
        // Both Vanta placements have answered by 2.5 s, so the callbacks below do not mix with
        // start-up.
        w.seconds(3);
        auto& sink = w.add<RewardSink>("Sink");
        m.rewardedSuccess = game::AdAction(sink, "Grant");
        m.OnVantaAdsShowStart("vr");
        for (const auto& [id, state] : c.completions) m.OnVantaAdsShowComplete(id, state);
        EXPECT_EQ(sink.granted, c.granted);
    }
}

// Loads are matched by containment, unlike completions: "vi+vr" holds both "vi" and "vr" and so
// raises both flags. A failure for "vr" lowers the rewarded flag again.
TEST_F(AdManager, ALoadForAnIdHoldingBothWorkingIdsMarksBothKinds) {
    AdmobVantaAds_Multiple& m = a.manager();
    // Lowered by hand, so that raised flags can come from the callback alone.
    m.vantaAds.vantaInterstialLoaded = m.vantaAds.vantaRewardedLoaded = false;
    m.OnVantaAdsAdLoaded("vi+vr");
    EXPECT_TRUE(m.vantaAds.vantaInterstialLoaded);
    EXPECT_TRUE(m.vantaAds.vantaRewardedLoaded);
    m.OnVantaAdsFailedToLoad("vr", engine::vanta::LoadError::NoFill, "No fill");
    EXPECT_FALSE(m.vantaAds.vantaRewardedLoaded);
    EXPECT_EQ(a.toastCount("Error loading Ad Unit: vr - NO_FILL - No fill"), 1);
}

// Compares the show and load requests of the first 0.6 s for both orders of the networks. A Vanta
// show is followed at once by a load for the next one. In the last case the search spends three
// frames on the Admob units (0.050 s) and the new pass waits 0.5 s, which gives 0.550 for r0.
TEST_F(AdManager, RewardedPriorityPicksTheNetworkAndAlwaysAsksForTheNext) {
    struct Case {
        const char* name;
        bool admobPriority;
        const char* noFillAtStart;
        Lines after;
    };
    const Case cases[] = {
        {"Admob first, Admob loaded", true, "", {"0.000 rewarded show r2"}},
        {"Admob first, only Vanta",
         true,
         "r0,r1,r2",
         {"0.000 placement show vr", "0.000 placement load vr"}},
        {"Vanta first, Vanta loaded",
         false,
         "",
         {"0.000 placement show vr", "0.000 placement load vr"}},
        {"Vanta first, only Admob", false, "vr", {"0.000 rewarded show r2"}},
        // Neither: the second network's call only reloads or retries.
        {"Admob first, nothing", true, "r0,r1,r2,vr", {"0.000 placement load vr"}},
        // a frame on each unit, then a new pass after its delay
        {"Vanta first, nothing", false, "r0,r1,r2,vr", {"0.550 rewarded load r0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // Stays in force after start-up, so a unit that failed to load then cannot be filled by a
        // later request during the test.
        w.net.noFill = c.noFillAtStart;
        AdmobVantaAds_Multiple& m = w.manager();
        w.seconds(7.5);
        const double t0 = w.now();
        if (c.admobPriority) {
            m.CallAdmob_Vanta_RewardeVideo();
        } else {
            m.CallVanta_Admob_RewardeVideo();
        }
        w.seconds(0.6);
        Lines calls;
        for (const std::string& line : w.journal({"rewarded", "placement"}, t0)) {
            // Keeps the requests; entries such as "loaded" or "start" would only repeat the
            // network's answers.
            if (line.find(" show ") != std::string::npos ||
                line.find(" load ") != std::string::npos) {
                calls.push_back(line);
            }
        }
        EXPECT_EQ(calls, c.after);
    }
}

TEST_F(AdManager, StartedOfflineItWaitsAndStartsOnTheFirstCallOnline) {
    a.net.reachable = false;
    AdmobVantaAds_Multiple& m = a.manager();
    a.seconds(3);
    EXPECT_EQ(a.toasts(), (Lines{"Loading Game with less coverage "}));
    // Offline the manager switches itself off but stays the registered instance, so the game's
    // later calls still reach it.
    EXPECT_FALSE(m.enabled());
    EXPECT_EQ(a.journal({}), Lines{});
    EXPECT_EQ(AdmobVantaAds_Multiple::instance.get(), &m);

    // Offline calls do nothing; once online the first banner call starts Admob.
    game::ads::callBanner();
    game::ads::callInterstitial();
    // A second of waiting shows that the offline calls were not queued for later.
    a.seconds(1);
    EXPECT_EQ(a.journal({}), Lines{});
    a.net.reachable = true;
    const double t0 = a.now();
    game::ads::callBanner();
    // Initialisation takes 0.5 s and the first banner view follows 1 s later, at 1.5 s.
    a.seconds(1.6);
    EXPECT_EQ(a.journal({"sdk", "banner"}, t0),
              (Lines{"0.000 sdk init", "0.500 sdk initialized", "1.500 banner create b0"}));
    // The call that starts Admob must not be reported as a failed check of unit 0.
    EXPECT_EQ(a.toastCount("Banner load Call False checking at 0 resulted as :False"), 0);
}

// Each network has its own starting moment, but None on either one keeps both from starting by
// themselves. Where both start at creation or on enabling, Admob goes first.
TEST_F(AdManager, InitialisationOptions) {
    struct Case {
        const char* name;
        InitializeAdSOn admob;
        InitializeAdSOn vanta;
        Lines inits;  // by the end of the first frame
        const char* diagnostic;
    };
    const Case cases[] = {
        {"defaults",
         InitializeAdSOn::FirstFrame,
         InitializeAdSOn::Awak,
         {"0.000 sdk init game", "0.017 sdk init"},
         ""},
        {"both at creation",
         InitializeAdSOn::Awak,
         InitializeAdSOn::Awak,
         {"0.000 sdk init", "0.000 sdk init game"},
         ""},
        {"on enable",
         InitializeAdSOn::Enabled,
         InitializeAdSOn::Enabled,
         {"0.000 sdk init", "0.000 sdk init game"},
         ""},
        {"Admob none",
         InitializeAdSOn::None,
         InitializeAdSOn::Awak,
         {},
         "<color=red>Admob not Inited due is Init Type None </color>"},
        {"Vanta none",
         InitializeAdSOn::Awak,
         InitializeAdSOn::None,
         {},
         "<color=red>Vanta Ads not Inited due is Init Type None </color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.manager([&](auto& m) {
            m.admobInitOn = c.admob;
            m.vantaInitOn = c.vanta;
        });
        // One frame is needed for the FirstFrame option, whose entry is at 0.017 s.
        w.frames(1);
        Lines inits;
        for (const std::string& line : w.journal({"sdk"})) {
            // " init" is also found in "sdk initialized", so the answers have to be excluded
            // separately.
            if (line.find(" init") != std::string::npos &&
                line.find("initialized") == std::string::npos) {
                inits.push_back(line);
            }
        }
        EXPECT_EQ(inits, c.inits);
        if (*c.diagnostic) {
            EXPECT_EQ(w.toastCount(c.diagnostic), 1);
        }
    }
}

// After None has held back the automatic start, a call from the game starts just the networks it
// needs and that are not yet running. The interstitial call can fall back to Vanta, so it starts
// Vanta, while Admob, already started by the banner call, is not started twice.
TEST_F(AdManager, WithOneOptionNoneTheNetworksStartOnTheGamesCalls) {
    AdmobVantaAds_Multiple& m = a.manager([](auto& m) {
        m.admobInitOn = InitializeAdSOn::Awak;
        m.vantaInitOn = InitializeAdSOn::None;
    });
    a.seconds(2);
    EXPECT_EQ(a.journal({"sdk"}), Lines{});
    m.CallAdmobBanner();  // Admob only: banners are Admob's
    EXPECT_EQ(a.events({"sdk"}), (Lines{"sdk init"}));
    m.CallAdmob_Vanta_Interstitial();
    EXPECT_EQ(a.events({"sdk"}), (Lines{"sdk init", "sdk init game"}));
    EXPECT_EQ(a.toastCount("Vanta Ads : game initializing ..."), 1);
    m.InitializeVanta();
    EXPECT_EQ(a.toastCount("Vanta Ads is already initialized."), 1);
}

// Consent on creation is sent once per installation: the stored preference remembers it, so a
// second start sends no record. Without the option nothing is sent and the preference stays 0.
TEST_F(AdManager, ConsentOnFirstAndSecondStart) {
    struct Case {
        const char* name;
        bool acceptOnCreation;
        int adsAcceptBefore;
        Lines records;
    };
    const Case cases[] = {
        {"first start", true, 0, {"privacy consent=false"}},
        {"second start", true, 1, {}},
        {"not asked for", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // Set before the manager exists, because the manager reads it while it is being created.
        w.world.prefs().setInt(game::keys::kAdsAccept, c.adsAcceptBefore);
        w.manager([&](auto& m) { m.AcceptGDPR_CCPA_Vanta = c.acceptOnCreation; });
        Lines records;
        for (const auto& md : engine::vanta::Advertisement::metaDataSent(w.world)) {
            records.push_back(md.category() + " " + md.entries()[0].first + "=" +
                              md.entries()[0].second);
        }
        EXPECT_EQ(records, c.records);
        // The condition reads as (option or earlier consent) ? 1 : 0.
        EXPECT_EQ(w.world.prefs().getInt(game::keys::kAdsAccept),
                  c.acceptOnCreation || c.adsAcceptBefore ? 1 : 0);
    }
}

// AcceptGDPR sends a gdpr and a privacy record, and AcceptCCPA sends the privacy record again
// without looking at what went before, hence three records from two calls.
TEST_F(AdManager, AcceptGdprSendsBothRecordsAndCcpaRepeats) {
    AdmobVantaAds_Multiple& m = a.manager();
    EXPECT_FALSE(m.IsAdsAccepted());
    m.AcceptGDPR();
    m.AcceptCCPA();
    Lines records;
    for (const auto& md : engine::vanta::Advertisement::metaDataSent(a.world)) {
        records.push_back(md.category() + " " + md.entries()[0].second);
    }
    EXPECT_EQ(records, (Lines{"gdpr false", "privacy false", "privacy false"}));
    EXPECT_TRUE(m.IsAdsAccepted());
}

// The first persistent manager wins. The later one destroys its own object by the next frame and
// leaves the instance pointer alone, while the first lives in the persistent scene.
TEST_F(AdManager, ALaterManagerThatPersistsRemovesItself) {
    auto& first = a.manager([](auto& m) { m.persistAcrossScenes = true; });
    auto& second = a.manager([](auto& m) { m.persistAcrossScenes = true; });
    // Taken while the object exists: after the frame the plain reference `second` may no longer be
    // used, but this one can be asked whether its object is gone.
    engine::Ref<engine::GameObject> secondObject = &second.gameObject();
    a.frames(1);
    EXPECT_EQ(AdmobVantaAds_Multiple::instance.get(), &first);
    EXPECT_TRUE(secondObject.isNull());
    EXPECT_EQ(a.toastCount("Instance Destoryed on Start of ads"), 1);
    EXPECT_EQ(&first.gameObject().scene(), &a.world.scenes().persistent());
}

// Switching the component off takes the banners down without adding to the count of the game's own
// HideBannerAdAdmob calls.
TEST_F(AdManager, DisablingHidesTheBanners) {
    AdmobVantaAds_Multiple& m = started();
    m.CallAdmobBanner();
    a.seconds(2);
    ASSERT_EQ(a.net.onScreen(), "banner b0");
    m.setEnabled(false);
    EXPECT_EQ(a.net.onScreen(), "");
    EXPECT_EQ(m.callCount("HideBannerAdAdmob"), 0);  // not a call of the game's
}

}  // namespace
