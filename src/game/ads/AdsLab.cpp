#include "game/ads/AdsLab.h"

#include "game/ads/AdmobVantaAds_Multiple.h"

namespace game {

void AdsLab::describe(engine::TypeBuilder<AdsLab>& t) {
    MM_OPS(t, CallBanner, HideBanner, CallInterstitial, CallVantaFirstInterstitial);
}

void AdsLab::start() {
    invoke("CallBanner", kBannerDelay);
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
