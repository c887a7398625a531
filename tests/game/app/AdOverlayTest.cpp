// The window's ad overlay, without a window: its controls follow what the networks show and
// closing goes through its buttons.
#include "app/AdOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdsFixture.h"
#include "game/ads/ToastHelper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using ads_test::AdsWorld;

// Walks down from the canvas one name at a time: `FullScreen/Countdown/Seconds` takes three
// rounds. A name that isn't found makes `t` null, which ends the walk and returns null. Inactive
// objects are found too, and among siblings of the same name the last one wins.
engine::GameObject* child(const app::AdOverlay& overlay, const std::string& path) {
    engine::Transform* t = &overlay.canvas()->transform();
    size_t from = 0;
    while (t && from <= path.size()) {
        const size_t slash = path.find('/', from);
        // For the last name `slash` is npos and the count becomes huge; substr cuts it off at the
        // end of the path.
        const std::string name = path.substr(from, slash - from);
        engine::Transform* next = nullptr;
        for (int i = 0; i < t->childCount(); ++i) {
            if (t->child(i).gameObject().name() == name) next = &t->child(i);
        }
        t = next;
        // Must come before the next line: npos + 1 wraps around to 0 and the walk would start
        // again from the first name.
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

// An object counts as shown only if its parents are active as well. A missing object gives false
// too, so a false result doesn't tell hidden from absent.
bool shown(const app::AdOverlay& o, const std::string& path) {
    engine::GameObject* g = child(o, path);
    return g && g->activeInHierarchy();
}

// The path must lead to an object with a Text, as neither lookup is checked for null. The object
// may be hidden.
std::string text(const app::AdOverlay& o, const std::string& path) {
    return child(o, path)->getComponent<engine::Text>()->text;
}

TEST(AdOverlay, AnInterstitialCountsDownThenWaitsForItsCloseButton) {
    AdsWorld w;
    app::AdOverlay& overlay = app::AdOverlay::install(w.world);
    // With the overlay installed, full-screen ads stay up until the player closes them, so the
    // test has to press the button itself.
    EXPECT_TRUE(w.net.playerCloses);
    w.net.houseAds = {{"AIR MODE: LEVEL 23", "Fly", "Mechamorph", "FLY NOW", "dragon"}};
    auto& m = w.manager();
    w.seconds(7.5);
    EXPECT_FALSE(shown(overlay, "FullScreen"));
    // The canvas is navigable while the full-screen ad is up and not before it.
    EXPECT_FALSE(overlay.canvas()->getComponent<engine::Canvas>()->navigable);
    m.CallAdmob_Vanta_Interstitial();
    w.frames(1);
    ASSERT_TRUE(shown(overlay, "FullScreen"));
    EXPECT_TRUE(overlay.canvas()->getComponent<engine::Canvas>()->navigable);
    EXPECT_EQ(text(overlay, "FullScreen/Headline"), "AIR MODE: LEVEL 23");
    EXPECT_EQ(text(overlay, "FullScreen/Countdown/Seconds"), "5");
    EXPECT_FALSE(shown(overlay, "FullScreen/Close"));
    // A press on the hidden button is refused and returns false, so the ad can't be closed before
    // its countdown ends.
    EXPECT_FALSE(overlay.closeButton()->press());  // not there yet
    // The countdown starts at 5, so 3 s later it reads 2, and after 2 s more the close button
    // takes its place.
    w.seconds(3);
    EXPECT_EQ(text(overlay, "FullScreen/Countdown/Seconds"), "2");
    w.seconds(2);
    EXPECT_TRUE(shown(overlay, "FullScreen/Close"));
    EXPECT_FALSE(shown(overlay, "FullScreen/Countdown"));
    EXPECT_EQ(w.net.onScreen(), "interstitial i0");  // it waits for the player
    EXPECT_TRUE(overlay.closeButton()->press());
    // The overlay follows the networks from frame to frame, so a frame has to run before its
    // controls show that the ad is gone.
    w.frames(1);
    EXPECT_EQ(w.net.onScreen(), "");
    EXPECT_FALSE(shown(overlay, "FullScreen"));
}

TEST(AdOverlay, ARewardedVideoShowsItsProgressAndCanBeSkipped) {
    AdsWorld w;
    app::AdOverlay& overlay = app::AdOverlay::install(w.world);
    auto& m = w.manager();
    w.seconds(7.5);
    m.CallAdmob_Vanta_RewardeVideo();
    w.seconds(2);
    EXPECT_TRUE(shown(overlay, "FullScreen/Progress"));
    EXPECT_EQ(text(overlay, "FullScreen/Progress/Text"), "Reward in 3 s");
    // 2 s of a 5 s video fill 2/5 = 0.4 of the bar. One frame more or less moves it by about
    // 0.003, well within the tolerance.
    EXPECT_NEAR(
        child(overlay, "FullScreen/Progress/Fill")->getComponent<engine::Image>()->fillAmount(),
        0.4f, 0.01f);
    EXPECT_FALSE(shown(overlay, "FullScreen/Countdown"));
    ASSERT_TRUE(overlay.skipButton()->press());
    w.seconds(5);
    // The window begins at the skip and reaches past the moment the video would have ended. The
    // close is the one notice in it, so skipping brings no reward, then or later.
    EXPECT_EQ(w.events({"rewarded"}, w.now() - 5),
              (std::vector<std::string>{"rewarded closed r2"}));
}

TEST(AdOverlay, BannersAndToasts) {
    AdsWorld w;
    app::AdOverlay& overlay = app::AdOverlay::install(w.world);
    w.net.houseAds = {{"FREE MODE", "", "Mechamorph", "PLAY NOW", "car"}};
    auto& m = w.manager([](auto& m) { m.useToastTestMode = false; });
    w.seconds(7.5);
    m.CallAdmobBanner();
    w.seconds(1);
    ASSERT_TRUE(shown(overlay, "Banner0"));
    EXPECT_EQ(text(overlay, "Banner0/Headline"), "FREE MODE");
    EXPECT_FALSE(shown(overlay, "Banner1"));
    m.HideBannerAdAdmob();
    w.frames(1);
    EXPECT_FALSE(shown(overlay, "Banner0"));

    game::ToastHelper::ShowToast(w.world, "first", false);
    game::ToastHelper::ShowToast(w.world, "second", true);
    w.frames(1);
    EXPECT_EQ(text(overlay, "Toast0/Text"), "second");  // the newest at the bottom
    EXPECT_EQ(text(overlay, "Toast1/Text"), "first");
    // The last argument of ShowToast decides how long a toast stays: after these 2.5 s the one
    // shown with false is gone and the one shown with true is still there.
    w.seconds(2.5);
    EXPECT_TRUE(shown(overlay, "Toast0"));
    EXPECT_FALSE(shown(overlay, "Toast1"));
}

// A late load puts a second banner at the same position: it covers the first instead of
// pushing further into the screen.
TEST(AdOverlay, BannersAtOnePositionOverlapTheLatestOnTop) {
    AdsWorld w;
    app::AdOverlay& overlay = app::AdOverlay::install(w.world);
    w.net.loadLatency = 2.5f;
    auto& m = w.manager([](auto& m) { m.useToastTestMode = false; });
    // Loads take 2.5 s here, so the manager gets 12 s to start where the other tests give it 7.5
    // s.
    w.seconds(12);
    m.CallAdmobBanner();
    w.seconds(5);
    ASSERT_EQ(w.net.onScreen(), "banner b0, banner b1");
    ASSERT_TRUE(shown(overlay, "Banner0"));
    ASSERT_TRUE(shown(overlay, "Banner1"));
    const auto* first = child(overlay, "Banner0")->getComponent<engine::RectTransform>();
    const auto* second = child(overlay, "Banner1")->getComponent<engine::RectTransform>();
    EXPECT_EQ(first->anchoredPosition, second->anchoredPosition);
    EXPECT_EQ(first->anchorMin, second->anchorMin);
    // Both banners have the same anchor and position, so the order among the siblings decides
    // which is visible: the later sibling is drawn over the earlier one.
    EXPECT_GT(second->transform().siblingIndex(), first->transform().siblingIndex());
}

}  // namespace
