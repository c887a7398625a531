#include "game/ads/AdmobVantaAds_Multiple.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void AdmobVantaAds_Multiple::describe(engine::TypeBuilder<AdmobVantaAds_Multiple>& t) {
    MM_FIELDS(t, persistAcrossScenes);
    MM_FIELDS(t, calls);
    MM_OPS(t, CallAdmobBanner);
    MM_OPS(t, HideBannerAdAdmob);
    MM_OPS(t, CallAdmob_Vanta_Interstitial);
}

void AdmobVantaAds_Multiple::awake() {
    if (instance && instance.get() != this) {
        // A later duplicate of a surviving manager removes itself.
        if (persistAcrossScenes) world().destroy(gameObject());
        return;
    }
    instance = this;
    if (persistAcrossScenes) world().dontDestroyOnLoad(gameObject());
}

void AdmobVantaAds_Multiple::CallAdmobBanner() {
    calls.emplace_back("CallAdmobBanner");
}
void AdmobVantaAds_Multiple::HideBannerAdAdmob() {
    calls.emplace_back("HideBannerAdAdmob");
}
void AdmobVantaAds_Multiple::CallAdmob_Vanta_Interstitial() {
    calls.emplace_back("CallAdmob_Vanta_Interstitial");
}

int AdmobVantaAds_Multiple::callCount(const std::string& operation) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

namespace ads {
namespace {

template <class Fn>
void withManager(const char* operation, Fn&& fn) {
    if (AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get()) {
        fn(*manager);
    } else {
        engine::log::debug("AdmobVantaAds_Multiple",
                           std::string("no ad manager registered; ") + operation + " skipped");
    }
}

}  // namespace

void callBanner() {
    withManager("CallAdmobBanner", [](auto& m) { m.CallAdmobBanner(); });
}
void hideBanner() {
    withManager("HideBannerAdAdmob", [](auto& m) { m.HideBannerAdAdmob(); });
}
void callInterstitial() {
    withManager("CallAdmob_Vanta_Interstitial", [](auto& m) { m.CallAdmob_Vanta_Interstitial(); });
}

}  // namespace ads
}  // namespace game
