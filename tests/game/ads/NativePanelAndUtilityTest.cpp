// The native-ad panel, the rewarded interstitial, the device checks and the toasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdUtility.h"
#include "game/ads/AdmobNativeAds.h"
#include "game/ads/AdmobRewardedInterstitial.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/ToastHelper.h"
#include "platform/sdk/Toasts.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

using ads_test::AdsWorld;
using Lines = std::vector<std::string>;

// Drives the native-ad panel and the rewarded interstitial through load, show and clean-up on
// simulated networks, then checks device strings and toasts with small tables and the virtual
// clock. The panel tests build their objects through one helper, which returns pointers owned by
// the world, so they are valid only while that `AdsWorld` lives. Creating a manager first leaves
// SDK start-up to it; without one the native panel makes the request itself. Frame-by-frame steps
// matter, because an ad's arrival and its display happen in different frames.
struct Panel {
    engine::GameObject* panel;
    game::AdmobNativeAds* ads;
};

// Builds the panel with five child parts and puts the ad component on a separate object. Hiding
// the panel therefore hides its parts without switching off the component that has to show it
// again.
Panel nativePanel(AdsWorld& w) {
    engine::GameObject& panel = w.world.createObject("nativead");
    auto part = [&](const char* name) -> engine::GameObject& {
        return w.world.createObject(name, &panel.transform());
    };
    // The parts are created inside the setup function, so every reference is in place before the
    // component's creation step hides the panel.
    game::AdmobNativeAds& ads = w.add<game::AdmobNativeAds>("NativeAd", [&](auto& n) {
        n.idNative = "n0";
        n.adNativePanel = &panel;
        n.adHeadline = &part("Headline").addComponent<engine::Text>();
        n.adAdvertiser = &part("Advertiser").addComponent<engine::Text>();
        n.adCallToAction = &part("CallToAction").addComponent<engine::Text>();
        n.adIcon = &part("Icon").addComponent<engine::RawImage>();
        n.adChoices = &part("AdChoices").addComponent<engine::RawImage>();
    });
    return {&panel, &ads};
}

TEST(NativePanel, TheAdFillsThePanelInTheFrameAfterItArrives) {
    AdsWorld w;
    w.manager();
    // The texts reappear below as headline, advertiser and call to action, and the last one as the
    // icon's texture. They must be set before the first frame, when the ad is requested.
    w.net.houseAds = {{"Air mode: level 7", "", "Mechamorph", "PLAY NOW", "dragon"}};
    Panel p = nativePanel(w);
    EXPECT_FALSE(p.panel->activeSelf());  // hidden at creation
    w.frames(1);                          // its first frame asks for the ad
    EXPECT_EQ(w.events({"native"}), Lines{"native load n0"});
    w.seconds(0.5);
    EXPECT_TRUE(p.ads->nativeLoaded);  // the callback only keeps it
    EXPECT_FALSE(p.panel->activeSelf());
    // The next frame does the work: it copies the ad into the parts, shows the panel and clears
    // `nativeLoaded`, so the same ad is not applied again.
    w.frames(1);
    EXPECT_FALSE(p.ads->nativeLoaded);
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_EQ(p.ads->adHeadline->text, "Air mode: level 7");
    EXPECT_EQ(p.ads->adAdvertiser->text, "Mechamorph");
    EXPECT_EQ(p.ads->adCallToAction->text, "PLAY NOW");
    EXPECT_EQ(p.ads->adIcon->texture, "dragon");
    EXPECT_EQ(p.ads->adChoices->texture, "adchoices");
    // One view for each filled part: headline, advertiser, call to action, icon and ad choices.
    EXPECT_EQ(p.ads->adNative->registeredViews(), 5);

    // Clears both textures and puts placeholder texts back, but leaves the panel visible; hiding
    // it is up to the caller.
    p.ads->DestroyNativeAd();
    EXPECT_EQ(p.ads->adIcon->texture, "");
    EXPECT_EQ(p.ads->adChoices->texture, "");
    EXPECT_EQ(p.ads->adHeadline->text, "Headline");
    EXPECT_EQ(p.ads->adAdvertiser->text, "Advertiser here");
    EXPECT_EQ(p.ads->adCallToAction->text, "Click Event");
    EXPECT_TRUE(p.panel->activeSelf());
}

TEST(NativePanel, WithoutAManagerThePanelInitialisesAdmobItselfAndAFailureLeavesItHidden) {
    AdsWorld w;
    // Set before the panel exists, so its one request is certain to fail.
    w.net.noFill = "n0";
    Panel p = nativePanel(w);
    w.seconds(2);
    // The load goes out right after the SDK request without waiting for "sdk initialized", and its
    // failure arrives after that. Without an ad there is nothing to apply, so the panel stays
    // hidden.
    EXPECT_EQ(w.events({"sdk", "native"}),
              (Lines{"sdk init", "native load n0", "sdk initialized", "native failed n0"}));
    EXPECT_FALSE(p.panel->activeSelf());
}

TEST(RewardedInterstitial, LoadShowAndTheNextLoad) {
    AdsWorld w;
    w.manager();
    auto& ri = w.add<game::AdmobRewardedInterstitial>(
        "RewardedInterstitial", [](auto& r) { r.Admob_RewardedInterstitial_Id = "ri0"; });
    // Asked to show before anything arrived: nothing shows, a load goes out.
    w.frames(1);
    ri.ShowRewardedInterstitialAd();
    EXPECT_EQ(w.net.onScreen(), "");
    w.seconds(1);
    // The second show needs a loaded ad, and the earlier call while empty must not have prevented
    // one from arriving.
    ASSERT_NE(ri.rewardedInterstitialAd, nullptr);
    EXPECT_EQ(w.toastCount("rewardedInterstitialAd loaded call back is called as =: "
                           "RewardedInterstitialAd ri0"),
              2);
    // Leaves the earlier loads out of the event list, which then covers a single showing.
    const double t0 = w.now();
    ri.ShowRewardedInterstitialAd();
    EXPECT_EQ(w.net.onScreen(), "rewardedinterstitial ri0");
    w.seconds(5.1);
    // The show call asks for the next ad at once, before "presented", so the replacement is loaded
    // while the current ad is still on screen. The reward comes before the dismissal.
    EXPECT_EQ(w.events({"rewardedinterstitial"}, t0),
              (Lines{"rewardedinterstitial show ri0", "rewardedinterstitial load ri0",
                     "rewardedinterstitial presented ri0", "rewardedinterstitial loaded ri0",
                     "rewardedinterstitial rewarded ri0", "rewardedinterstitial dismissed ri0"}));
    EXPECT_EQ(w.toasts().size() >= 3, true);
    EXPECT_EQ(w.toastCount("Rewarded interstitial ad has presented."), 1);
    EXPECT_EQ(w.toastCount("UserEarnedRewardCallback Reward  =: Reward"), 1);
    EXPECT_EQ(w.toastCount("Rewarded interstitial ad has dismissed presentation."), 1);
}

// The cases fit a reading of three characters after the first hyphen with blanks dropped: "29 "
// gives 29, "310" gives 310 and " 8 " gives 8. "18-" fails because a hyphen remains, and later
// hyphens are not tried.
TEST(AdUtility, TheApiLevelAfterTheFirstHyphen) {
    struct Case {
        const char* description;
        int level;
    };
    const Case cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002)", 29},
        {"Android OS 12 / API-310", 310},
        {"Android OS 9 / API- 8 x", 8},
        {"Linux 6.1.0-18-amd64 x86_64", game::AdUtility::kNoApiLevel},  // "18-"
        {"Linux 6.1.0-amd64", game::AdUtility::kNoApiLevel},            // not digits
        {"Android OS 10", game::AdUtility::kNoApiLevel},                // no hyphen
        {"API-2", game::AdUtility::kNoApiLevel},                        // too short
        {"API-   ", game::AdUtility::kNoApiLevel},                      // blanks only
    };
    for (const Case& c : cases) {
        // A capture for each case, so a warning from one description is not counted for the next.
        engine::LogCapture log;
        EXPECT_EQ(game::AdUtility::apiLevelOf(c.description), c.level) << c.description;
        // Failure logs exactly one warning and success none. The test for failure is `c.level <
        // 0`, so it relies on `kNoApiLevel` being negative.
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.level < 0 ? 1 : 0) << c.description;
    }
}

// The version text decides, not the API level: 8.1.0 is refused with or without "API-27", while
// 8.0.0, a bare 8 and an empty description pass.
TEST(AdUtility, OneSystemVersionIsNotValid) {
    struct Case {
        const char* description;
        bool valid;
    };
    const Case cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1)", false},
        {"Android OS 8.1.0", false},
        {"Android OS 8.0.0 / API-26", true},
        {"Android OS 8", true},
        {"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::AdUtility::isValidSdkDescription(c.description), c.valid) << c.description;
    }
    AdsWorld w;
    const game::AdUtility& u = game::AdUtility::instance();
    EXPECT_EQ(&u, &game::AdUtility::instance());
    EXPECT_TRUE(u.IsInternetAvailable(w.world));
    w.net.reachable = false;
    // The answer follows the network's present state, so a change shows in the very next call.
    EXPECT_FALSE(u.IsInternetAvailable(w.world));
    // Memory size and model depend on the machine running the test, so just a plausible result is
    // required.
    EXPECT_GT(u.GetRamSizeSystem(), 0);
    EXPECT_FALSE(u.GetDeviceModel().empty());
}

TEST(ToastHelper, WritesExactlyTheMessageAndShowsItForItsLength) {
    engine::World world;
    engine::LogCapture log;
    game::ToastHelper::ShowToast(world, "Loading Game with less coverage ", true);
    game::ToastHelper::ShowToast(world, "short one", false);
    // Stops the test here if a record is missing, since the next check indexes the first one.
    ASSERT_EQ(log.records().size(), 2u);
    // The trailing space must survive, as other tests compare toast texts exactly.
    EXPECT_EQ(engine::log::formatLine(log.records()[0]),
              "[info] ToastHelper: Loading Game with less coverage ");
    // Reads the current toasts anew on each call, so the same lambda serves before and after the
    // clock moves.
    auto shown = [&] {
        Lines out;
        for (const auto& t : engine::Toasts::of(world).current()) out.push_back(t.text);
        return out;
    };
    EXPECT_EQ(shown(), (Lines{"Loading Game with less coverage ", "short one"}));
    // At 2 s the short toast has gone and the long one remains; at 3.5 s in total the long one has
    // gone too.
    world.advanceSeconds(2);
    EXPECT_EQ(shown(), (Lines{"Loading Game with less coverage "}));
    world.advanceSeconds(1.5);
    EXPECT_EQ(shown(), Lines{});
}

}  // namespace
