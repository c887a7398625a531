// The alternative managers, each by how it differs from the main one: consent values, what
// they do offline or with ids missing, when they initialise, and what their rewards give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdUtility.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/AdmobAdsMultiple.h"
#include "game/ads/AdmobVantaAds.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/VantaAds.h"
#include "game/progress/PrefKeys.h"
#include "platform/sdk/Vanta.h"

namespace {

using ads_test::AdsWorld;
using Lines = std::vector<std::string>;

// Runs the single-network, combined and multi-unit managers against simulated ad networks, and
// puts the main manager beside them where a table compares behaviour. The builder functions hand a
// manager its ids while its object is inactive, so the creation step already sees them along with
// a test's own changes. A test then moves the virtual clock and compares the network journal,
// toasts, log and saved preferences with exact expectations. Network faults such as lost
// reachability or an unfilled unit are set on the world before the builder is called, because
// creation runs inside that call.
void singleIds(game::AdmobAdsIds& ids) {
    ids.Admob_Banner_Id = "b0";
    ids.Admob_InterStitial_Id = "i0";
    ids.Admob_RewardedVideo_Id = "r0";
}

// Each manager fully configured, with diagnostics on.
game::AdmobVantaAds& admobVanta(AdsWorld& w, std::function<void(game::AdmobVantaAds&)> more = {}) {
    // `more` runs after the defaults, so a test can blank an id or switch a mode and have the
    // creation step see the result. The other builders keep the same order.
    return w.add<game::AdmobVantaAds>("Alt", [&](auto& m) {
        singleIds(m.admobAds);
        ads_test::configure(m.vantaAds);
        m.useToastTestMode = true;
        if (more) more(m);
    });
}
game::AdmobAds& admobAds(AdsWorld& w, std::function<void(game::AdmobAds&)> more = {}) {
    return w.add<game::AdmobAds>("Alt", [&](auto& m) {
        singleIds(m.admobAds);
        m.useToastTestMode = true;
        if (more) more(m);
    });
}
game::VantaAds& vantaAds(AdsWorld& w, std::function<void(game::VantaAds&)> more = {}) {
    return w.add<game::VantaAds>("Alt", [&](auto& m) {
        ads_test::configure(m.vantaAds);
        m.useToastTestMode = true;
        if (more) more(m);
    });
}
game::AdmobAdsMultiple& admobMultiple(AdsWorld& w,
                                      std::function<void(game::AdmobAdsMultiple&)> more = {}) {
    return w.add<game::AdmobAdsMultiple>("Alt", [&](auto& m) {
        // This manager takes the fixture's lists, three units of each kind with a delay of 0.5 s,
        // where the others take one id of each kind. Tests that count passes or time a step down
        // the list depend on both numbers.
        ads_test::configure(m.admobAds);
        m.useToastTestMode = true;
        if (more) more(m);
    });
}

// Flattens each metadata record sent to Vanta into "category consent=value", in sending order. It
// reads the value of the first entry and ignores its key, so a record must hold at least one
// entry.
Lines consentRecords(engine::World& world) {
    Lines out;
    for (const auto& md : engine::vanta::Advertisement::metaDataSent(world)) {
        out.push_back(md.category() + " consent=" + md.entries()[0].second);
    }
    return out;
}

// The value sent to Vanta differs by manager, "false" from the two that combine Admob with Vanta
// and "true" from VantaAds, while the acceptance saved in the preferences is 1 for all three.
TEST(AlternativeManagers, ConsentValues) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&)> acceptGdpr;
        const char* value;
    };
    const Case cases[] = {
        {"AdmobVantaAds_Multiple", [](AdsWorld& w) { w.manager().AcceptGDPR(); }, "false"},
        {"AdmobVantaAds", [](AdsWorld& w) { admobVanta(w).AcceptGDPR(); }, "false"},
        {"VantaAds", [](AdsWorld& w) { vantaAds(w).AcceptGDPR(); }, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one manager's records and preferences out of the next
        // comparison.
        AdsWorld w;
        c.acceptGdpr(w);
        const std::string v = c.value;
        // Comparing the whole list also fixes the number and order of records: one for gdpr, then
        // one for privacy.
        EXPECT_EQ(consentRecords(w.world), (Lines{"gdpr consent=" + v, "privacy consent=" + v}));
        EXPECT_EQ(w.world.prefs().getInt(game::keys::kAdsAccept), 1);
    }
}

TEST(AlternativeManagers, CreatedOffline) {
    struct Case {
        const char* name;
        std::function<engine::Component&(AdsWorld&)> create;
        const char* toast;
        bool disabled;
        // Left empty, it means that the case expects no SDK entry at all during the three seconds
        // after creation.
        Lines sdk = {};
    };
    const Case cases[] = {
        {"AdmobVantaAds_Multiple", [](AdsWorld& w) -> engine::Component& { return w.manager(); },
         "Loading Game with less coverage ", true},
        // Its first-frame step does not ask for the network.
        {"AdmobVantaAds", [](AdsWorld& w) -> engine::Component& { return admobVanta(w); },
         "Internet not Available. Please Connect to Internet", false,
         Lines{"0.017 sdk init", "0.517 sdk initialized"}},
        {"AdmobAds", [](AdsWorld& w) -> engine::Component& { return admobAds(w); },
         "Internet not Available. Please Connect to Internet", false},
        {"VantaAds", [](AdsWorld& w) -> engine::Component& { return vantaAds(w); },
         "Internet not Available. Please Connect to Internet", false},
        {"AdmobAdsMultiple", [](AdsWorld& w) -> engine::Component& { return admobMultiple(w); },
         "Internet not Available. Please Connect to Internet", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // Has to come before `create`, since the manager checks the network while it is being
        // created.
        w.net.reachable = false;
        engine::Component& m = c.create(w);
        // Checked before any frame runs, so the toast must come from creation itself. More than
        // one is accepted.
        EXPECT_GE(w.toastCount(c.toast), 1);
        // Going offline disables the main manager's component; the alternatives stay enabled even
        // when they start nothing.
        EXPECT_EQ(m.enabled(), !c.disabled);
        w.seconds(3);
        // AdmobVantaAds still starts the SDK here: its request falls in the first frame, 1/60 s or
        // "0.017", and the answer comes half a second later at "0.517".
        EXPECT_EQ(w.journal({"sdk"}), c.sdk);
    }
}

// No frame runs after creation, so both the single toast and the empty journal are results of the
// creation step. Each case blanks one id and leaves the others valid, which ties the message to
// that id.
TEST(AlternativeManagers, AnEmptyIdStopsCreation) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&)> create;
        const char* toast;
    };
    const Case cases[] = {
        {"AdmobVantaAds without a rewarded id",
         [](AdsWorld& w) {
             admobVanta(w, [](auto& m) {
                 m.admobAds.Admob_RewardedVideo_Id.clear();
                 m.admobInitOn = game::InitAdmobOn::Awak;
             });
         },
         "<color=red> Kindly assign Admob_RewardedVideo_Id </color>"},
        {"AdmobVantaAds without a Vanta placement",
         [](AdsWorld& w) {
             admobVanta(w, [](auto& m) { m.vantaAds.vantaRewarded_Id_Android.clear(); });
         },
         "Kindly assign vanta ads IDS "},
        {"AdmobAds without a banner id",
         [](AdsWorld& w) {
             admobAds(w, [](auto& m) {
                 m.admobAds.Admob_Banner_Id.clear();
                 m.admobInitizeAt = game::InitializeAdSOn::Awak;
             });
         },
         "<color=red> Kindly assign Admob_Banner_Id </color>"},
        {"VantaAds without a game id",
         [](AdsWorld& w) {
             vantaAds(w, [](auto& m) {
                 m.vantaAds.vantaGameId.clear();
                 m.vantaInitizeAt = game::InitializeAdSOn::Awak;
             });
         },
         "Kindly assign vanta ads IDS "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        c.create(w);
        EXPECT_EQ(w.toastCount(c.toast), 1);
        EXPECT_EQ(w.journal({"sdk"}), Lines{});
    }
}

TEST(AlternativeManagers, AdmobAdsMultipleStartsOnlyByItsStepsOrOnDemand) {
    AdsWorld w;
    // Even with this setting, three seconds pass without an SDK request; the banner call below is
    // what brings it.
    auto& m = admobMultiple(w, [](auto& m) { m.admobInitizeAt = game::InitializeAdSOn::Awak; });
    w.seconds(3);
    EXPECT_EQ(w.journal({"sdk"}), Lines{});
    m.LoadBannerAdAdmob();
    EXPECT_EQ(w.events({"sdk"}), Lines{"sdk init"});
    // The flag is already true although the journal holds "sdk init" and no "sdk initialized" yet:
    // it marks the request, not the network's answer.
    EXPECT_TRUE(m.admobAds.isAdmobInitialized);
    // Its start-up runs a requested pass and a nested one of each kind side by side.
    w.seconds(7);
    int creates = 0;
    // The match is on the whole text, so b1 and b2 are not counted. One creation of b0 for each of
    // the two passes gives 2.
    for (const std::string& e : w.events({"banner"})) creates += e == "banner create b0";
    EXPECT_EQ(creates, 2);
}

TEST(AlternativeManagers, AdmobAdsMultipleChecksLogAndPaceByTheListDelay) {
    AdsWorld w;
    // With i0 never filled, a show request finds the first unit empty and has to move on to i1.
    w.net.noFill = "i0";
    auto& m = admobMultiple(w);
    // Start-up must have loaded i1 by the end of this wait, or the search would go past it.
    w.seconds(9);
    // Drops the start-up messages, so the counts below belong to the one call that follows.
    w.log.clear();
    const double t0 = w.now();
    m.CallAdmobInterstitial();
    // Covers one list delay but not two: index 0 is checked at 0, index 1 at 0.5, and a further
    // check would fall at 1.0.
    w.seconds(0.6);
    EXPECT_EQ(w.log.count("0interStitialAds ad checking next :"), 1);
    const Lines journal = w.journal({"interstitial"}, t0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "0.500 interstitial show i1"),
              journal.end());
    EXPECT_EQ(w.log.count("interStitialAds loaded =:True"), 1);
    EXPECT_EQ(w.toastCount("Calling interstitial..."), 1);
}

// A video uses up one flag, with DoubleCoin taken before rewardvideo. With both set, the first
// video adds no coins and the second adds 500. With rewardvideo alone, the first adds 500 and the
// second finds no flag left.
TEST(AlternativeManagers, AdmobAdsRewardFlags) {
    struct Case {
        const char* name;
        bool rewardvideo;
        bool doubleCoin;
        // Balances after each video, not amounts added: {500, 500} means that the second video
        // gave nothing.
        std::vector<int> coinsAfterEachVideo;
    };
    const Case cases[] = {
        {"watch video", true, false, {500, 500}},
        {"double coin first", true, true, {0, 500}},
        {"neither", false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.net.duplicateCallbacks = true;  // one flag, one reward, whatever the notices
        auto& m = admobAds(w, [&](auto& m) {
            m.rewardvideo = c.rewardvideo;
            m.DoubleCoin = c.doubleCoin;
        });
        w.seconds(1);
        for (int coins : c.coinsAfterEachVideo) {
            m.CallAdmobRewardedVideo();  // loads the first time, then shows
            w.seconds(1);
            // Asks again if no video is ready after a second, so that the last call of the round
            // has one to show.
            if (!m.rewardBasedVideo->isLoaded()) m.CallAdmobRewardedVideo();
            w.seconds(1);
            m.CallAdmobRewardedVideo();
            // Long enough for the video to run through and its reward to reach the saved balance
            // before it is read.
            w.seconds(5.1);
            EXPECT_EQ(w.world.prefs().getInt(game::keys::kCoins), coins);
        }
    }
}

TEST(AlternativeManagers, AdmobVantaAdsFlagComesWithTheFirstAdAndItsRewardGivesNothing) {
    AdsWorld w;
    auto& m = admobVanta(w);
    // One frame is too short for an ad to arrive, so the flag is still false even if the SDK has
    // been asked to start.
    w.frames(1);
    EXPECT_FALSE(m.admobAds.admobIsInitilized);
    w.seconds(2);
    EXPECT_TRUE(m.admobAds.admobIsInitilized);  // the interstitial arrived
    EXPECT_TRUE(m.isAdmobInterstitialAvailable());
    w.seconds(1);
    // The combined call below can also show a Vanta video, so r0 must be ready for the next
    // expectation to hold.
    ASSERT_TRUE(m.isAdmobRewardedAvailable());
    m.CallAdmob_Vanta_RewardeVideo();
    EXPECT_EQ(w.net.onScreen(), "rewarded r0");
    w.seconds(5.1);
    EXPECT_EQ(w.toastCount("Reward Call successfully of admob Rewarded Video  "), 1);
    // A new banner view at the top on every call.
    m.CallAdmobBannerBtn();
    m.CallAdmobBannerBtn();
    w.seconds(1);
    // The second call comes before the first load is answered. Both views are created and both
    // loads requested, but one "loaded" entry follows, so the replaced view's load never reports.
    EXPECT_EQ(w.events({"banner"}), (Lines{"banner create b0", "banner load b0", "banner create b0",
                                           "banner load b0", "banner loaded b0"}));
    EXPECT_EQ(w.net.screen()[0].position, "Top");
    m.CallDestroyAdmobBanner();
    EXPECT_EQ(m.bannerView, nullptr);
    EXPECT_EQ(w.net.onScreen(), "");
}

TEST(AlternativeManagers, AdmobVantaAdsShowsALoadedVantaVideoWithoutAskingForTheNext) {
    AdsWorld w;
    // Leaves the combined call without an Admob video, which makes it turn to the Vanta placement.
    w.net.noFill = "r0";
    auto& m = admobVanta(w);
    w.seconds(3);
    ASSERT_TRUE(m.vantaAds.vantaRewardedLoaded);
    const double t0 = w.now();
    m.CallAdmob_Vanta_RewardeVideo();
    // The video ends at 5 s and the next load follows 2 s later, at 7.000; the extra 0.1 s lets
    // that entry into the journal.
    w.seconds(7.1);
    // No load at the show; the completion asks for the next rewarded one (the interstitial
    // is still loaded).
    EXPECT_EQ(w.journal({"placement"}, t0),
              (Lines{"0.000 placement show vr", "0.017 placement start vr",
                     "5.000 placement completed vr", "7.000 placement load vr"}));
    // the completion reloads; a second completion for the same show only logs
    m.OnVantaAdsShowComplete("vr", engine::vanta::CompletionState::Completed);
    // A count of 1 belongs to the direct call above; the real completion at 5.000 took the other
    // path and did not write this line.
    EXPECT_EQ(w.log.count("returning here complete"), 1);
}

TEST(AlternativeManagers, VantaAdsCompletionsReloadAndGrantNothing) {
    AdsWorld w;
    auto& m = vantaAds(w);
    w.seconds(3);
    ASSERT_TRUE(m.vantaAds.vantaRewardedLoaded);
    m.CallVantaRewrdedVideo();
    // Showing leaves the counter alone; the completion raises it, and the new value opens the
    // toast "1 Calling many times".
    EXPECT_EQ(m.counter, 0);
    w.seconds(5.1);
    EXPECT_EQ(m.counter, 1);
    EXPECT_EQ(w.toastCount("Vanta Ads Rewarded Ad Completed , Grant reward here"), 1);
    EXPECT_EQ(w.toastCount("1 Calling many times"), 1);
    w.seconds(3);
    EXPECT_TRUE(m.vantaAds.vantaRewardedLoaded);
    // The toast speaks of granting a reward, yet the saved coins stay at zero.
    EXPECT_EQ(w.world.prefs().getInt(game::keys::kCoins), 0);
}

}  // namespace

namespace {

// After the simulator is destroyed, the managers must get through disabling, enabling, running
// frames and world shutdown without it. The last steps have no expectations of their own:
// finishing normally is the check.
TEST(AlternativeManagers, OnceTheNetworksAreGoneTheCallsDoNothing) {
    // Declared outside the inner block so that it outlives the world, and used to learn when the
    // simulator is really gone.
    engine::Ref<engine::AdNetworkSimulator> network;
    {
        AdsWorld w;
        auto& m = admobVanta(w, [](auto& m) { m.persistAcrossScenes = true; });
        w.manager([](auto& m) { m.persistAcrossScenes = true; });
        w.seconds(3);
        network = &w.net;
        w.world.destroy(w.net.gameObject());
        // Destruction takes effect with the next frame. From then on `w.net` refers to a dead
        // object, so the fixture's `journal` and `events`, which read it, must not be called in
        // this test.
        w.frames(1);
        ASSERT_TRUE(network.isNull());
        // Its disable step asks the network for a new interstitial: none is made.
        m.setEnabled(false);
        EXPECT_EQ(engine::AdNetworkSimulator::current(w.world), nullptr);
        // Reachability was never switched off here; a missing simulator by itself counts as no
        // internet.
        EXPECT_FALSE(game::AdUtility::instance().IsInternetAvailable(w.world));
        m.setEnabled(true);
        w.seconds(1);
    }  // the world closes with managers that survive scene loads
}

}  // namespace
