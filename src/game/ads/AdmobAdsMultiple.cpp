/*
 * Manages lists of AdMob banners, interstitials and rewarded videos, trying the units of a list in
 * order until one is ready. InitializeAdmob starts a routine that subscribes the three kinds one
 * after another through the shared ads helpers. The Call and Load methods then start a checking
 * routine that walks the list, pausing between units. Both sides meet in the units' callback
 * handlers, whose loaded flags the checks read and clear, and in the StillInitilizing flags, which
 * hold back a repeated subscription.
 */
#include "game/ads/AdmobAdsMultiple.h"

#include "game/ads/AdManagerSupport.h"
#include "platform/core/Log.h"

namespace game {

using engine::WaitForSecondsRealtime;
namespace admob = engine::admob;

namespace {
constexpr const char* kSkipped = "Banneris of price {0} is already loaded ";
}

void AdmobAdsMultiple::describe(engine::TypeBuilder<AdmobAdsMultiple>& t) {
    MM_FIELDS(t, admobAds, admobInitizeAt, persistAcrossScenes, useToastTestMode);
    MM_OPS(t, IsAndroidIdsareNull, IsInternetAvailabel, InitializeAdmob, SubsCribeAllClasses,
           RequestingBanner, LoadBannerAdAdmob, HideBannerAdAdmob, DestroyBannerAdAdmob,
           RequestingAdmobInterstitial, CallAdmobInterstitial, RequestingAdmobRewarded,
           CallAdmobRewardedVideo, HandleRewardBasedVideoRewarded, BUlidAdsRequest, LoadScene);
    // The routines are started by name, as strings the compiler does not check, so renaming one
    // means changing its startRoutine calls too.
    MM_ROUTINES(t, SubsCribeAllClassesDelay, SubscribeBannerDelay, CheckingBannerLoaded,
                SubscribeAdmobInterstitialDelay, CheckingAdmobInterstitial,
                SubscribeAdmobRewardedDelay, CheckingAdmobRewarded);
}

void AdmobAdsMultiple::awake() {
    // The flag sits inside admobAds, which is a described field. Left true from earlier data, it
    // would make LoadBannerAdAdmob skip InitializeAdmob.
    admobAds.isAdmobInitialized = false;
    ads::registerInstance(*this, instance, persistAcrossScenes, diag(),
                          "Instance Destoryed on Start");
}

void AdmobAdsMultiple::onEnable() {
    ads::admobOnlyStep(world(), diag(), admobInitizeAt, InitializeAdSOn::Enabled,
                       [this] { InitializeAdmob(); });
}

void AdmobAdsMultiple::start() {
    ads::admobOnlyStep(world(), diag(), admobInitizeAt, InitializeAdSOn::FirstFrame,
                       [this] { InitializeAdmob(); });
}

bool AdmobAdsMultiple::IsAndroidIdsareNull() {
    return true;
}

bool AdmobAdsMultiple::IsInternetAvailabel() {
    return ads::networkReachable(world());
}

void AdmobAdsMultiple::LoadScene(engine::Value scene) {
    ads::loadScene(world(), scene, typeName());
}

admob::AdRequest AdmobAdsMultiple::BUlidAdsRequest() {
    return {};
}

void AdmobAdsMultiple::InitializeAdmob() {
    // Returning while offline leaves isAdmobInitialized false, so a later load or show call can
    // try again.
    if (!IsInternetAvailabel()) return;
    admob::initialize(world(), *this, nullptr);
    // Set as soon as the call to initialize returns; no completion callback is passed, so this
    // does not mean that an ad is ready.
    admobAds.isAdmobInitialized = true;
    startRoutine("SubsCribeAllClassesDelay");
}

void AdmobAdsMultiple::SubsCribeAllClasses() {
    startRoutine("SubsCribeAllClassesDelay");
}

// Waits one second, then goes through the kinds in a fixed order: the awaited banner routine must
// end before interstitials are requested, and the interstitial routine before rewarded videos.
engine::Routine AdmobAdsMultiple::SubsCribeAllClassesDelay() {
    co_await WaitForSecondsRealtime{1};
    RequestingBanner();
    co_await SubscribeBannerDelay();
    RequestingAdmobInterstitial();
    co_await SubscribeAdmobInterstitialDelay();
    RequestingAdmobRewarded();
    co_await engine::fixedStep;
}

// ---- Banners ----------------------------------------------------------------------------

void AdmobAdsMultiple::RequestingBanner() {
    if (!admobAds.isBannersStillInitilizing) startRoutine("SubscribeBannerDelay");
}

engine::Routine AdmobAdsMultiple::SubscribeBannerDelay() {
    // No coroutine of its own: it returns the helper's routine, passing the unit list and the busy
    // flag that RequestingBanner tests.
    return ads::subscribeBanners(*this, admobAds.bannerAds, admobAds.isBannersStillInitilizing,
                                 diag(), false, kSkipped);
}

void AdmobAdsMultiple::LoadBannerAdAdmob() {
    if (!IsInternetAvailabel()) return;
    if (!admobAds.isAdmobInitialized) InitializeAdmob();
    startRoutine("CheckingBannerLoaded");
}

engine::Routine AdmobAdsMultiple::CheckingBannerLoaded() {
    auto& units = admobAds.bannerAds.bannerIds;
    bool iscalled = false;
    for (size_t i = 0; i < units.size(); ++i) {
        // A missing or destroyed view ends the whole walk rather than being skipped, so the units
        // after it are not tried.
        if (!units[i].bannerView || units[i].bannerView->destroyed()) co_return;
        if (!units[i].bannerCallBacksHandler.isBannerLoaded) {
            units[i].bannerView->loadAd(units[i].request);
            iscalled = true;
        }
        // The pause applies to a unit already flagged as loaded too. With a delay of 2 and only
        // the second unit loading, the walk ends after about 4 seconds.
        co_await WaitForSecondsRealtime{admobAds.bannerAds.initDelay};
        // The list can change during the wait, so the index is checked again and the handler
        // reference is taken only afterwards.
        if (i >= units.size()) co_return;
        BannerCallBacksHandler& h = units[i].bannerCallBacksHandler;
        if (h.isBannerLoaded) {
            h.isBannerLoaded = false;
            engine::log::info(typeName(), std::to_string(i) + "Banner loaded as :" +
                                              enumName(units[i].adPriceType));
            engine::log::info(typeName(), "Banner loaded =:" + boolText(true));
            co_return;
        }
        engine::log::info(typeName(), std::to_string(i) + " Banner ad checking next :" +
                                          boolText(h.isBannerLoaded));
    }
    // Reached when no unit was flagged as loaded after its pause; iscalled tells whether this walk
    // requested a load.
    engine::log::info(typeName(), "Banner loaded =:" + boolText(iscalled));
}

Dec_AdmobBannerIds* AdmobAdsMultiple::firstLoadedBanner(size_t* index) {
    auto& units = admobAds.bannerAds.bannerIds;
    for (size_t i = 0; i < units.size(); ++i) {
        // Callers use bannerView without a check of their own, relying on this test. The index is
        // written only when a unit is found.
        if (units[i].bannerView && units[i].bannerCallBacksHandler.isBannerLoaded) {
            *index = i;
            return &units[i];
        }
    }
    return nullptr;
}

void AdmobAdsMultiple::HideBannerAdAdmob() {
    size_t i = 0;
    if (Dec_AdmobBannerIds* unit = firstLoadedBanner(&i)) {
        unit->bannerView->hide();
        diag()("Banner ad detroying at :" + std::to_string(i) + " / " +
               enumName(unit->adPriceType));
    }
}

void AdmobAdsMultiple::DestroyBannerAdAdmob() {
    size_t i = 0;
    if (Dec_AdmobBannerIds* unit = firstLoadedBanner(&i)) {
        unit->bannerView->destroy();
        unit->bannerView.reset();  // a released view is never used again
        diag()("Banner ad detroying at :" + std::to_string(i) + " / " +
               enumName(unit->adPriceType));
    }
}

// ---- Interstitials ----------------------------------------------------------------------

void AdmobAdsMultiple::RequestingAdmobInterstitial() {
    if (!admobAds.isInterstitiaStillInitilizing) startRoutine("SubscribeAdmobInterstitialDelay");
}

engine::Routine AdmobAdsMultiple::SubscribeAdmobInterstitialDelay() {
    return ads::subscribeInterstitials(*this, admobAds.interStitialAds,
                                       admobAds.isInterstitiaStillInitilizing, diag(), kSkipped);
}

void AdmobAdsMultiple::CallAdmobInterstitial() {
    // The helper gets both the initialised flag and the means to initialise; when it returns
    // false, no check is started.
    if (!ads::readyForAdmob(world(), diag(), admobAds.isAdmobInitialized,
                            [this] { InitializeAdmob(); })) {
        return;
    }
    diag()("Calling interstitial...");
    startRoutine("CheckingAdmobInterstitial");
}

engine::Routine AdmobAdsMultiple::CheckingAdmobInterstitial() {
    auto& units = admobAds.interStitialAds.interstitialIds;
    bool shown = false;
    // The header has no increment because each branch either advances i or sets shown. The unit
    // reference is taken anew on each pass and not used after the wait, during which the list may
    // change.
    for (size_t i = 0; i < units.size() && !shown;) {
        Dec_AdmobInterstialIds& unit = units[i];
        if (!unit.interstialCallBacksHandler.isInterstitialLoaded) {
            engine::log::info(typeName(), std::to_string(i) + "interStitialAds ad checking next :");
            // An unflagged unit triggers a request and a pause, then the walk moves on without
            // looking at it again. With unit 0 unflagged and unit 1 ready, unit 1 is shown after
            // one delay.
            RequestingAdmobInterstitial();
            co_await WaitForSecondsRealtime{admobAds.interStitialAds.initDelay};
            ++i;
        } else if (unit.interstitial && unit.interstitial->isLoaded()) {
            unit.interstitial->show();
            unit.interstialCallBacksHandler.isInterstitialLoaded = false;
            engine::log::info(typeName(), std::to_string(i) + "interStitialAds loaded as :" +
                                              enumName(unit.adPriceType));
            RequestingAdmobInterstitial();
            shown = true;
        } else {
            // The flag was set but the ad itself is absent or no longer loaded, so the next unit
            // is tried at once, without a pause.
            ++i;
        }
    }
    engine::log::info(typeName(), "interStitialAds loaded =:" + boolText(shown));
}

// ---- Rewarded videos ----------------------------------------------------------------------

void AdmobAdsMultiple::RequestingAdmobRewarded() {
    if (!admobAds.isRewardedStillInitilizing) startRoutine("SubscribeAdmobRewardedDelay");
}

engine::Routine AdmobAdsMultiple::SubscribeAdmobRewardedDelay() {
    return ads::subscribeRewarded(*this, admobAds.rewardedVideoAds,
                                  admobAds.isRewardedStillInitilizing, diag(), kSkipped,
                                  [this] { HandleRewardBasedVideoRewarded(); });
}

void AdmobAdsMultiple::CallAdmobRewardedVideo() {
    if (ads::readyForAdmob(world(), diag(), admobAds.isAdmobInitialized,
                           [this] { InitializeAdmob(); })) {
        startRoutine("CheckingAdmobRewarded");
    }
}

engine::Routine AdmobAdsMultiple::CheckingAdmobRewarded() {
    auto& units = admobAds.rewardedVideoAds.rewardedIds;
    bool shown = false;
    for (size_t i = 0; i < units.size() && !shown;) {
        Dec_AdmobRewardedIds& unit = units[i];
        // Unlike the interstitial walk, an unflagged unit here only costs a pause; a new request
        // is made just after a video has been shown.
        if (!unit.rewardedCallBacksHandler.isRewardedAdLoaded) {
            engine::log::info(typeName(), std::to_string(i) + " Rewarded ad checking next :");
            co_await WaitForSecondsRealtime{admobAds.rewardedVideoAds.initDelay};
            ++i;
        } else if (unit.rewardBasedVideo && unit.rewardBasedVideo->isLoaded()) {
            unit.rewardBasedVideo->show();
            // Clearing the flag marks this video as used, so a later walk does not take it for
            // ready until the flag is set again.
            unit.rewardedCallBacksHandler.isRewardedAdLoaded = false;
            engine::log::info(typeName(), std::to_string(i) +
                                              " Rewarded loaded as :" + enumName(unit.adPriceType));
            RequestingAdmobRewarded();
            shown = true;
        } else {
            ++i;
        }
    }
    engine::log::info(typeName(), "Rewarded loaded =:" + boolText(shown));
}

// Only reports the reward; unlike the handler in AdmobAds, it changes no coins or flags.
void AdmobAdsMultiple::HandleRewardBasedVideoRewarded() {
    diag()("Reward added successfully of Revide player  ", true);
}

}  // namespace game
