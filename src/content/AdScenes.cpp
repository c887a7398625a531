#include "content/AdScenes.h"

#include <string>

#include "content/SceneKit.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobNativeAds.h"
#include "game/ads/AdmobRewardedInterstitial.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/ads/AdsLab.h"
#include "game/ads/VantaAds.h"
#include "game/ads/WatchVideoHelper.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

// An ad component on `object` with the settings of its class.
template <class T>
T& adComponent(GameObject& object) {
    T& c = object.addComponent<T>();
    game::AdSettings::of(object.world()).apply(c);
    return c;
}

engine::Button& wideButton(GameObject& parent, std::string name, std::string label, Vec2 at,
                           engine::Component& target, std::string operation) {
    engine::Button& b =
        kit::button(parent, std::move(name), std::move(label), at, target, std::move(operation));
    for (auto* rect : b.gameObject().getComponentsInChildren<engine::RectTransform>(true)) {
        rect->sizeDelta = {340, 64};
    }
    return b;
}

// A rewarded-video button: the button, its label, and the helper with its coins.
game::WatchVideoHelper& watchVideo(GameObject& parent, std::string name, Vec2 at,
                                   bool admobPriority, int coins, const std::string& caption) {
    GameObject& o = kit::object(parent, std::move(name));
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = {340, 64};
    o.addComponent<engine::Image>().color = engine::Color{0.1f, 0.55f, 0.3f, 1};
    o.addComponent<engine::Button>();
    kit::text(o, "Label", "", {0, 0}, 26, {340, 64});
    kit::text(parent, o.name() + "Caption", caption, {at.x, at.y - 50}, 20, {340, 30});
    auto& helper = adComponent<game::WatchVideoHelper>(o);
    helper.giveCoin = true;
    helper.coins = coins;
    helper.admobPriority = admobPriority;
    helper.onRewardedSuccess.onActionComplete = {game::AdAction(helper, "TetsSuccess")};
    return helper;
}

void nativePanel(GameObject& canvas) {
    GameObject& holder = kit::object(canvas, "NativeAd");
    auto& native = adComponent<game::AdmobNativeAds>(holder);
    GameObject& panel = kit::panel(canvas, "NativeAdPanel", {0, -175}, {720, 150});
    panel.getComponent<engine::Image>()->color = engine::Color{0.92f, 0.92f, 0.95f, 1};
    auto raw = [&](const char* name, Vec2 at, Vec2 size) -> engine::RawImage& {
        GameObject& o = kit::object(panel, name);
        auto& r = o.addComponent<engine::RectTransform>();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return o.addComponent<engine::RawImage>();
    };
    auto dark = [](engine::Text& t) -> engine::Text& {
        t.color = engine::Color{0.1f, 0.1f, 0.15f, 1};
        t.alignment = engine::TextAnchor::MiddleLeft;
        return t;
    };
    native.adNativePanel = &panel;
    native.adIcon = &raw("Icon", {-285, 0}, {110, 110});
    native.adChoices = &raw("AdChoices", {340, 55}, {24, 24});
    native.adHeadline = &dark(kit::text(panel, "Headline", "Headline", {30, 35}, 28, {500, 40}));
    native.adAdvertiser =
        &dark(kit::text(panel, "Advertiser", "Advertiser here", {30, -5}, 20, {500, 30}));
    GameObject& action = kit::panel(panel, "CallToAction", {150, -45}, {220, 44});
    action.getComponent<engine::Image>()->color = engine::Color{0.15f, 0.45f, 0.85f, 1};
    native.adCallToAction = &kit::text(action, "Label", "Click Event", {0, 0}, 22, {220, 44});
}

}  // namespace

void addAdManager(engine::Scene& scene) {
    GameObject& o = kit::root(scene, "AdManager");
    auto& manager = adComponent<game::AdmobVantaAds_Multiple>(o);
    manager.persistAcrossScenes = true;
}

void buildAdsLab(engine::Scene& scene) {
    // Started here directly, the lab has its own manager; coming from the splash, the
    // surviving one stays and this one removes itself.
    addAdManager(scene);

    GameObject& canvas = kit::canvas(scene, "AdsLabCanvas", 0, true);
    kit::panel(canvas, "Backdrop", {0, 0}, {1280, 720});
    kit::text(canvas, "Title", "ADS LAB", {0, 300}, 56, {600, 80});
    auto& lab = kit::object(canvas, "Lab").addComponent<game::AdsLab>();

    kit::text(canvas, "ManagerTitle", "AD MANAGER", {-420, 225}, 24, {340, 40});
    wideButton(canvas, "Banner", "BANNER", {-420, 170}, lab, "CallBanner");
    wideButton(canvas, "HideBanner", "HIDE BANNER", {-420, 95}, lab, "HideBanner");
    wideButton(canvas, "Interstitial", "INTERSTITIAL", {-420, 20}, lab, "CallInterstitial");
    wideButton(canvas, "VantaFirstInterstitial", "VANTA FIRST", {-420, -55}, lab,
               "CallVantaFirstInterstitial");

    kit::text(canvas, "VideosTitle", "REWARDED VIDEOS", {0, 225}, 24, {340, 40});
    watchVideo(canvas, "WatchVideo", {0, 170}, true, 500, "500 coins, Admob first");
    watchVideo(canvas, "WatchVideoVanta", {0, 60}, false, 200, "200 coins, Vanta first");

    kit::text(canvas, "OthersTitle", "OTHER COMPONENTS", {420, 225}, 24, {340, 40});
    GameObject& ri = kit::object(canvas, "RewardedInterstitial");
    auto& rewardedInterstitial = adComponent<game::AdmobRewardedInterstitial>(ri);
    wideButton(canvas, "ShowRewardedInterstitial", "REWARDED INTERSTITIAL", {420, 170},
               rewardedInterstitial, "ShowRewardedInterstitialAd");
    GameObject& alt = kit::object(canvas, "AltVanta");
    auto& vanta = adComponent<game::VantaAds>(alt);
    wideButton(canvas, "AltVantaInterstitial", "VANTAADS INTERSTITIAL", {420, 95}, vanta,
               "CallVantaInterstitial");
    wideButton(canvas, "AltVantaVideo", "VANTAADS VIDEO", {420, 20}, vanta,
               "CallVantaRewrdedVideo");

    nativePanel(canvas);
}

}  // namespace content
