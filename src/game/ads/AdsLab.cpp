/*
 * Puts a try-out scene's buttons through to the ad calls and raises the first banner without a
 * press. The start step launches a routine that polls the ad manager each frame, then calls for
 * the banner.
 */
#include "game/ads/AdsLab.h"

#include <algorithm>

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "platform/core/World.h"

namespace game {

void AdsLab::describe(engine::TypeBuilder<AdsLab>& t) {
    MM_OPS(t, CallBanner, HideBanner, CallInterstitial, CallVantaFirstInterstitial);
    MM_ROUTINES(t, BannerWhenReady);
}

void AdsLab::start() {
    startRoutine("BannerWhenReady");
}

namespace {

bool bannersSetUp() {
    const AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get();
    if (!manager || manager->admobAds.isBannersStillInitilizing) return false;
    const auto& units = manager->admobAds.bannerAds.bannerIds;
    // The empty check matters because std::all_of is true for an empty list.
    return !units.empty() && std::all_of(units.begin(), units.end(),
                                         [](const Dec_AdmobBannerIds& u) { return u.bannerView; });
}

}  // namespace

engine::Routine AdsLab::BannerWhenReady() {
    // Readiness is tested before the first wait, so a ready manager gets its banner at once.
    // Unscaled time keeps the limit real when game time is slowed.
    for (float waited = 0; waited < kBannerWait && !bannersSetUp();) {
        co_await engine::nextFrame;
        waited += world().time().unscaledDeltaTime();
    }
    CallBanner();
}

void AdsLab::CallBanner() {
    ads::callBanner();
}

void AdsLab::HideBanner() {
    ads::hideBanner();
}

void AdsLab::CallInterstitial() {
    ads::callInterstitial();
}

void AdsLab::CallVantaFirstInterstitial() {
    if (AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get()) {
        manager->CallVanta_Admob_Interstitial();
    }
}

}  // namespace game
