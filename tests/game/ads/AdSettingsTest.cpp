// The ad components' settings files, and the scenes that carry the ad layer.
#include "game/ads/AdSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AdScenes.h"
#include "content/DataTables.h"
#include "content/Scenes.h"
#include "game/ads/AdmobNativeAds.h"
#include "game/ads/AdmobRewardedInterstitial.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/VantaAds.h"
#include "game/ads/WatchVideoHelper.h"
#include "game/progress/PrefKeys.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"

namespace {

using ads_test::AdsWorld;
using game::AdmobVantaAds_Multiple;
using game::AdSettings;

// An object of the loaded scenes by name, active or not.
engine::GameObject* named(const engine::World& world, const std::string& name) {
    engine::GameObject* found = nullptr;
    // The callback returns false to end the walk at the first match and true to go on. With no
    // match the result stays null.
    world.forEachObject(
        [&](engine::GameObject& o) { return o.name() == name ? (found = &o, false) : true; }, true);
    return found;
}

// Keeps the order of the list, which is the order in which the manager tries the units.
std::vector<std::string> bannerIds(const AdmobVantaAds_Multiple& m) {
    std::vector<std::string> out;
    for (const auto& u : m.admobAds.bannerAds.bannerIds) out.push_back(u.bannerId);
    return out;
}

// The empty third argument stands for no player's file, which is not a mistake: the list of
// problems stays empty.
TEST(AdSettings, TheGamesFileGivesThreeUnitsOfEachKind) {
    AdsWorld w;
    AdSettings& s = AdSettings::install(
        w.world, content::DataTables::defaultDirectory() / AdSettings::kFileName, {});
    auto& m = w.add<AdmobVantaAds_Multiple>("AdManager", [&](auto& m) { s.apply(m); });
    EXPECT_TRUE(s.problems().empty());
    EXPECT_EQ(bannerIds(m), (std::vector<std::string>{"b0", "b1", "b2"}));
    EXPECT_EQ(m.admobAds.interStitialAds.interstitialIds.size(), 3u);
    EXPECT_EQ(m.admobAds.rewardedVideoAds.rewardedIds.size(), 3u);
    EXPECT_EQ(m.admobAds.bannerAds.bannerIds[1].adPriceType, game::AdsPriceType::Medium);
    EXPECT_EQ(m.vantaInitOn, game::InitializeAdSOn::Awak);
    EXPECT_TRUE(m.persistAcrossScenes);
    EXPECT_EQ(m.vantaAds.vantaRewarded_Id_Android, "vr");
}

// Lays a player's file over the game's. Records are merged field by field, lists are replaced
// whole, and a value that cannot be used leaves the earlier one in place and adds a message.
TEST(AdSettings, ThePlayersFileReplacesWhatItNamesAndEveryMistakeIsReported) {
    testsupport::TempDir dir;
    const auto game = dir.write("game.json", R"({
        "AdmobVantaAds_Multiple": {
            "vantaInitOn": "Awak",
            "useToastTestMode": true,
            "admobAds": {"bannerAds": {"initDelay": 0.5,
                "bannerIds": [{"bannerId": "b0"}, {"bannerId": "b1"}, {"bannerId": "b2"}]}}
        },
        "WatchVideoHelper": {"coins": 200}
    })");
    // Mixes good values with one mistake of each kind: a misspelt option, a wrong type, an unknown
    // key, a list entry that is not an object, a number out of range and a component given as a
    // list.
    const auto player = dir.write("player.json", R"({
        "_comment": "comments are left alone",
        "AdmobVantaAds_Multiple": {
            "vantaInitOn": 3,
            "admobInitOn": "Awake",
            "persistAcrossScenes": "yes",
            "colour": "red",
            "admobAds": {"bannerAds": {
                "bannerIds": [{"bannerId": "x0", "adPriceType": "High", "adPosition": "Top"},
                              7,
                              {"bannerId": "x1", "adPriceType": 9}]}}
        },
        "VantaAds": []
    })");
    AdsWorld w;
    AdSettings& s = AdSettings::install(w.world, game, player);
    auto& m = w.add<AdmobVantaAds_Multiple>("AdManager", [&](auto& m) { s.apply(m); });
    auto& helper = w.add<game::WatchVideoHelper>("Button", [&](auto& b) { s.apply(b); });
    auto& vanta = w.add<game::VantaAds>("Alt", [&](auto& v) { s.apply(v); });

    // The options count from 0 as None, Awak, FirstFrame, Enabled, so 3 is Enabled.
    EXPECT_EQ(m.vantaInitOn, game::InitializeAdSOn::Enabled);         // by number
    // The game's file does not name this field either, so the value kept is the component's
    // default.
    EXPECT_EQ(m.admobInitOn, game::InitializeAdSOn::FirstFrame);      // misspelt: kept
    EXPECT_FALSE(m.persistAcrossScenes);                              // wrong type: kept
    EXPECT_TRUE(m.useToastTestMode);                                  // the game's file
    EXPECT_FLOAT_EQ(m.admobAds.bannerAds.initDelay, 0.5f);            // the record is merged
    // The entry 7 is dropped and not replaced by a blank unit, so three entries give two units.
    EXPECT_EQ(bannerIds(m), (std::vector<std::string>{"x0", "x1"}));  // the list replaced
    EXPECT_EQ(m.admobAds.bannerAds.bannerIds[0].adPosition, engine::admob::AdPosition::Top);
    // An unusable price in a new list entry falls back to that field's default, not to a value
    // from the unit it displaced.
    EXPECT_EQ(m.admobAds.bannerAds.bannerIds[1].adPriceType, game::AdsPriceType::None);
    EXPECT_EQ(helper.coins, 200);
    EXPECT_EQ(vanta.vantaInitizeAt, game::InitializeAdSOn::FirstFrame);

    const std::string p = player.string() + ": ";
    // Messages give the path in the player's file, so x1 is bannerIds[2] here though it ends up as
    // unit 1. The unknown key "colour" comes after the mistakes in known fields, even though it
    // stands before admobAds in the file. "_comment" gives no message.
    const std::vector<std::string> expected = {
        p + "AdmobVantaAds_Multiple.admobInitOn: expected one of None, Awak, FirstFrame, Enabled "
            "(or 0..3), found \"Awake\"; the value is kept",
        p + "AdmobVantaAds_Multiple.persistAcrossScenes: expected true or false, found \"yes\"; "
            "the value is kept",
        p + "AdmobVantaAds_Multiple.admobAds.bannerAds.bannerIds[1]: expected an object, found "
            "7; the value is kept",
        p + "AdmobVantaAds_Multiple.admobAds.bannerAds.bannerIds[2].adPriceType: expected one of "
            "None, High, Medium, AllPrices (or 0..3), found 9; the value is kept",
        p + "AdmobVantaAds_Multiple.colour: no such setting; the value is kept",
        p + "VantaAds: expected an object of fields; the values are kept",
    };
    EXPECT_EQ(s.problems(), expected);
}

// The text breaks off in the middle of the object. One message covers the whole file, and the
// game's settings apply as if there were no player's file.
TEST(AdSettings, ABrokenFileIsReportedAndLeftOut) {
    testsupport::TempDir dir;
    const auto broken = dir.write("ads.json", "{ \"AdmobVantaAds_Multiple\": ");
    AdsWorld w;
    AdSettings& s = AdSettings::install(
        w.world, content::DataTables::defaultDirectory() / AdSettings::kFileName, broken);
    auto& m = w.add<AdmobVantaAds_Multiple>("AdManager", [&](auto& m) { s.apply(m); });
    ASSERT_EQ(s.problems().size(), 1u);
    EXPECT_EQ(s.problems()[0], broken.string() + ": not a JSON object; its settings are left out");
    EXPECT_EQ(bannerIds(m), (std::vector<std::string>{"b0", "b1", "b2"}));
}

// The splash's manager survives the loading of another scene. The lab brings a manager of its own,
// which finds an instance present and removes itself.
TEST(AdScenes, TheSplashHoldsTheManagerThatOutlivesIt) {
    AdsWorld w;
    content::registerScenes(w.world);
    ASSERT_TRUE(w.world.scenes().loadNow(content::kSplashScene));
    AdmobVantaAds_Multiple* m = AdmobVantaAds_Multiple::instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "AdManager");
    EXPECT_EQ(m->admobAds.bannerAds.bannerIds.size(), 3u);
    ASSERT_TRUE(w.world.scenes().loadNow(content::kAdsLabScene));
    // The removal is complete after a frame, so the count of managers is taken after it.
    w.frames(1);
    EXPECT_EQ(AdmobVantaAds_Multiple::instance.get(), m);  // the lab's own removed itself
    EXPECT_EQ(w.world.findObjectsOfType<AdmobVantaAds_Multiple>().size(), 1u);
}

// Checks the lab's objects by name and by the settings that tell them apart, then plays one video
// for real.
TEST(AdScenes, TheLabCarriesEveryTryOutObject) {
    AdsWorld w;
    content::registerScenes(w.world);
    ASSERT_TRUE(w.world.scenes().loadNow(content::kAdsLabScene));
    auto helper = [&](const char* name) -> game::WatchVideoHelper& {
        engine::GameObject* o = w.world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<game::WatchVideoHelper>();
    };
    game::WatchVideoHelper& admobFirst = helper("WatchVideo");
    EXPECT_TRUE(admobFirst.admobPriority);
    EXPECT_TRUE(admobFirst.giveCoin);
    EXPECT_EQ(admobFirst.coins, 500);
    // The success action is bound in the scene: its text is the component and method name, and its
    // target is the helper on the same object.
    ASSERT_EQ(admobFirst.onRewardedSuccess.onActionComplete.size(), 1u);
    EXPECT_EQ(admobFirst.onRewardedSuccess.onActionComplete[0].text(),
              "WatchVideoHelper.TetsSuccess");
    EXPECT_EQ(admobFirst.onRewardedSuccess.onActionComplete[0].target.get(), &admobFirst);
    game::WatchVideoHelper& vantaFirst = helper("WatchVideoVanta");
    EXPECT_FALSE(vantaFirst.admobPriority);
    EXPECT_EQ(vantaFirst.coins, 200);
    EXPECT_NE(w.world.find("NativeAd")->getComponent<game::AdmobNativeAds>(), nullptr);
    EXPECT_EQ(w.world.find("NativeAd")->getComponent<game::AdmobNativeAds>()->idNative, "n0");
    EXPECT_NE(w.world.find("RewardedInterstitial")->getComponent<game::AdmobRewardedInterstitial>(),
              nullptr);
    EXPECT_NE(w.world.find("AltVanta")->getComponent<game::VantaAds>(), nullptr);

    // A video for coins, end to end.
    w.seconds(8);
    // After 8 s the start-up loads, done by about 7 s, are in, so the button has a video to show.
    ASSERT_TRUE(admobFirst.watchVideoBtn->press());
    w.seconds(5.1);
    // The preferences began without coins, so the total equals the helper's 500.
    EXPECT_EQ(w.world.prefs().getInt("Coins"), 500);
}

// The splash's manager is the one the menus and the level's dialogs reach: the title
// panel's button earns a video's coins through it, and the win dialog's native panel is an
// Admob native-ad view with the settings file's unit.
TEST(AdScenes, TheMenusAndTheWinDialogUseTheSplashsManager) {
    AdsWorld w;
    content::registerScenes(w.world);
    ASSERT_TRUE(w.world.scenes().loadNow(content::kSplashScene));
    AdmobVantaAds_Multiple* m = AdmobVantaAds_Multiple::instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(w.world.scenes().loadNow(game::scenes::kMainMenu));
    // Looked up with the helper above, which also finds objects that are not active.
    engine::GameObject* slot = named(w.world, "WatchVideoButton");
    ASSERT_NE(slot, nullptr);
    auto* button = slot->getComponent<game::WatchVideoHelper>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->giveCoin);
    w.seconds(8);
    // Neither the change of scene nor the 8 s of start-up may replace the manager from the splash.
    EXPECT_EQ(AdmobVantaAds_Multiple::instance.get(), m);
    ASSERT_TRUE(button->watchVideoBtn->press());
    w.seconds(5.1);
    // Compared with the button's own setting, so the test holds for whatever amount the scene
    // gives it.
    EXPECT_EQ(w.world.prefs().getInt("Coins"), button->coins);

    ASSERT_TRUE(w.world.scenes().loadNow(game::scenes::kGamePlay));
    EXPECT_EQ(AdmobVantaAds_Multiple::instance.get(), m);
    // The native panel belongs to the level's scene; its ad unit comes from the settings file, and
    // the card it fills is a separate object found by name.
    engine::GameObject* panel = named(w.world, "NativeAdPanel");
    ASSERT_NE(panel, nullptr);
    auto* native = panel->getComponent<game::AdmobNativeAds>();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->idNative, "n0");
    EXPECT_EQ(native->adNativePanel.get(), named(w.world, "NativeAdCard"));
}

}  // namespace
