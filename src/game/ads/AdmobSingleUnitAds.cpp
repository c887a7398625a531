/*
 * Carries the Admob work shared by managers that have one unit of each kind. Banners are handled
 * here from request to release; for interstitials and rewarded videos this code attaches or
 * detaches the event methods, while the derived manager creates, loads and shows the ads. The
 * event methods mostly report, but the three loaded ones also raise the flag behind
 * initializedFlag. The banner button reads that flag to decide whether InitializeAdmob has to run
 * first.
 */
#include "game/ads/AdmobSingleUnitAds.h"

#include "game/ads/AdManagerSupport.h"

namespace game {

namespace admob = engine::admob;

void AdmobSingleUnitAds::describe(engine::TypeBuilder<AdmobSingleUnitAds>& t) {
    MM_FIELDS(t, persistAcrossScenes, useToastTestMode, admobAds, bannerView, interstitial,
              rewardBasedVideo);
    MM_OPS(t, IsInternetAvailabel, LoadScene, CallAdmobBannerBtn, RequestAdmobBanner,
           CallRemoveAdmobBanner, CallDestroyAdmobBanner, CallDestroyAdmobInterstitial,
           InitializeAdmob);
    MM_OPS(t, HandleOnAdLoaded, HandleOnAdFailedToLoad, HandleOnAdOpened, HandleOnAdClosed,
           HandleOnAdLeavingApplication, HandleOnInterstitialLoaded,
           HandleOnInterstitialFailedToLoad, HandleOnInterstitialOpened, HandleOnInterstitialClosed,
           HandleOnInterstitialLeftApplication, HandleRewardBasedVideoLoaded,
           HandleRewardBasedVideoFailedToLoad, HandleRewardBasedVideoOpened,
           HandleRewardBasedVideoStarted, HandleRewardBasedVideoClosed,
           HandleRewardBasedVideoRewarded, HandleRewardBasedVideoLeftApplication);
}

bool AdmobSingleUnitAds::IsInternetAvailabel() {
    return ads::networkReachable(world());
}

void AdmobSingleUnitAds::LoadScene(engine::Value scene) {
    ads::loadScene(world(), scene, typeName());
}

// Checks in the order banner, interstitial, rewarded and stops at the first gap. With a banner id
// set and the other two empty, just the interstitial message is reported and the result is true.
bool AdmobSingleUnitAds::anAdmobIdIsEmpty() {
    // The table points at the ids in admobAds instead of copying them.
    const std::pair<const std::string*, const char*> ids[] = {
        {&admobAds.Admob_Banner_Id, "<color=red> Kindly assign Admob_Banner_Id </color>"},
        {&admobAds.Admob_InterStitial_Id,
         "<color=red> Kindly assign Admob_InterStitial_Id </color>"},
        {&admobAds.Admob_RewardedVideo_Id,
         "<color=red> Kindly assign Admob_RewardedVideo_Id </color>"},
    };
    for (const auto& [id, text] : ids) {
        if (id->empty()) {
            diag()(text, true);
            return true;
        }
    }
    return false;
}

// ---- Banners ----------------------------------------------------------------------------

void AdmobSingleUnitAds::CallAdmobBannerBtn() {
    if (!IsInternetAvailabel()) return;
    // The flag rises when an ad loads, not when this call returns, so presses before the first
    // loaded ad run the initialisation again.
    if (!initializedFlag()) InitializeAdmob();
    // The banner request does not wait for the initialisation to finish.
    RequestAdmobBanner();
}

void AdmobSingleUnitAds::RequestAdmobBanner() {
    // Size and position are fixed when the view is created; a different placement means creating
    // another view.
    bannerView = admob::BannerView::create(world(), trimmedId(admobAds.Admob_Banner_Id),
                                           admob::AdSize::standardBanner(), admob::AdPosition::Top);
    using Self = AdmobSingleUnitAds;
    // Listeners go on before loadAd at the end, so that the outcome of this load is not missed.
    // They belong to this view and have to be attached again for the next one.
    bannerView->onAdLoaded.add(*this, "HandleOnAdLoaded", [this] { HandleOnAdLoaded(); });
    bannerView->onAdFailedToLoad.add(*this, "HandleOnAdFailedToLoad",
                                     [this](const std::string& m) { HandleOnAdFailedToLoad(m); });
    bannerView->onAdOpening.add(*this, "HandleOnAdOpened", [this] { HandleOnAdOpened(); });
    bannerView->onAdClosed.add(*this, "HandleOnAdClosed", [this] { Self::HandleOnAdClosed(); });
    bannerView->onAdLeavingApplication.add(*this, "HandleOnAdLeavingApplication",
                                           [this] { HandleOnAdLeavingApplication(); });
    bannerView->loadAd(admob::AdRequest{});
}

void AdmobSingleUnitAds::CallRemoveAdmobBanner() {
    // Hiding keeps the view and its listeners; CallDestroyAdmobBanner is the call that gives them
    // up.
    if (bannerView) bannerView->hide();
}

void AdmobSingleUnitAds::CallDestroyAdmobBanner() {
    // Makes a repeated call harmless: after the first one the pointer is empty.
    if (!bannerView) return;
    bannerView->destroy();
    bannerView.reset();  // a released view is never used again
}

void AdmobSingleUnitAds::CallDestroyAdmobInterstitial() {
    if (interstitial) interstitial->destroy();
}

// ---- Attaching the manager's methods --------------------------------------------------------

namespace {

// Adds or removes the listener `name` of `owner`.
template <class... A, class Fn>
void toggle(engine::AdEvent<A...>& event, engine::Component& owner, const char* name,
            bool subscribe, Fn fn) {
    if (subscribe) {
        event.add(owner, name, fn);
    } else {
        // Removal finds the listener by owner and name, and fn plays no part in it. The names used
        // for attaching and detaching must therefore match, which is why both directions share one
        // call.
        event.remove(owner, name);
    }
}

}  // namespace

void AdmobSingleUnitAds::subscribeInterstitial(bool subscribe) {
    // The interstitial is created by the derived manager, so before that there is nothing to
    // attach to.
    if (!interstitial) return;
    admob::InterstitialAd& ad = *interstitial;
    toggle(ad.onAdLoaded, *this, "HandleOnInterstitialLoaded", subscribe,
           [this] { HandleOnInterstitialLoaded(); });
    toggle(ad.onAdFailedToLoad, *this, "HandleOnInterstitialFailedToLoad", subscribe,
           [this](const std::string& m) { HandleOnInterstitialFailedToLoad(m); });
    toggle(ad.onAdOpening, *this, "HandleOnInterstitialOpened", subscribe,
           [this] { HandleOnInterstitialOpened(); });
    // The closed method is pure virtual here, so this reaches the derived manager's own reaction
    // to a close.
    toggle(ad.onAdClosed, *this, "HandleOnInterstitialClosed", subscribe,
           [this] { HandleOnInterstitialClosed(); });
    toggle(ad.onAdLeavingApplication, *this, "HandleOnInterstitialLeftApplication", subscribe,
           [this] { HandleOnInterstitialLeftApplication(); });
}

// Unlike the interstitial, the video is fetched here and need not exist beforehand. The member is
// set on detaching as well, so it is usable after either direction.
void AdmobSingleUnitAds::subscribeRewarded(bool subscribe) {
    // This is the network's shared object and can outlive the manager, so listeners that capture
    // this have to be removed when the manager stops.
    rewardBasedVideo = admob::RewardBasedVideoAd::instance(world());
    admob::RewardBasedVideoAd& video = *rewardBasedVideo;
    toggle(video.onAdLoaded, *this, "HandleRewardBasedVideoLoaded", subscribe,
           [this] { HandleRewardBasedVideoLoaded(); });
    toggle(video.onAdFailedToLoad, *this, "HandleRewardBasedVideoFailedToLoad", subscribe,
           [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); });
    toggle(video.onAdOpening, *this, "HandleRewardBasedVideoOpened", subscribe,
           [this] { HandleRewardBasedVideoOpened(); });
    toggle(video.onAdStarted, *this, "HandleRewardBasedVideoStarted", subscribe,
           [this] { HandleRewardBasedVideoStarted(); });
    toggle(video.onAdClosed, *this, "HandleRewardBasedVideoClosed", subscribe,
           [this] { HandleRewardBasedVideoClosed(); });
    // The reward's type and amount are dropped; the derived manager learns just that a reward was
    // earned.
    toggle(video.onAdRewarded, *this, "HandleRewardBasedVideoRewarded", subscribe,
           [this](const admob::Reward&) { HandleRewardBasedVideoRewarded(); });
    toggle(video.onAdLeavingApplication, *this, "HandleRewardBasedVideoLeftApplication", subscribe,
           [this] { HandleRewardBasedVideoLeftApplication(); });
}

// ---- The event methods ------------------------------------------------------------------------

void AdmobSingleUnitAds::HandleOnAdLoaded() {
    // One flag serves the three ad kinds: a loaded banner marks Admob as initialised even while
    // the interstitial and the rewarded video are still loading.
    initializedFlag() = true;
    diag()("HandleAdLoaded event received");
}
void AdmobSingleUnitAds::HandleOnAdFailedToLoad(std::string message) {
    // A failure leaves the initialised flag as it is, so an earlier successful load still counts.
    diag()("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobSingleUnitAds::HandleOnAdOpened() {
    diag()("HandleAdOpened event received");
}
void AdmobSingleUnitAds::HandleOnAdClosed() {
    diag()("HandleOnAdClosed called from call back");
}
void AdmobSingleUnitAds::HandleOnAdLeavingApplication() {
    diag()("HandleAdLeavingApplication event received");
}
void AdmobSingleUnitAds::HandleOnInterstitialLoaded() {
    // Raises the same flag as a loaded banner, so a manager that shows no banners also gets marked
    // as initialised.
    initializedFlag() = true;
    diag()("HandleInterstitialLoaded event received");
}
void AdmobSingleUnitAds::HandleOnInterstitialFailedToLoad(std::string message) {
    diag()("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdmobSingleUnitAds::HandleOnInterstitialOpened() {
    diag()("HandleInterstitialOpened event received");
}
void AdmobSingleUnitAds::HandleOnInterstitialLeftApplication() {
    diag()("HandleInterstitialLeftApplication event received");
}
void AdmobSingleUnitAds::HandleRewardBasedVideoLoaded() {
    // The third place that raises the flag; after it, show calls skip InitializeAdmob until the
    // flag is lowered again.
    initializedFlag() = true;
    diag()("HandleRewardBasedVideoLoaded event received");
}
void AdmobSingleUnitAds::HandleRewardBasedVideoFailedToLoad(std::string message) {
    diag()("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdmobSingleUnitAds::HandleRewardBasedVideoOpened() {
    diag()("HandleRewardBasedVideoOpened event received");
}
void AdmobSingleUnitAds::HandleRewardBasedVideoStarted() {
    diag()("HandleRewardBasedVideoStarted event received");
}
void AdmobSingleUnitAds::HandleRewardBasedVideoClosed() {
    diag()("HandleRewardBasedVideoClosed event received");
}
void AdmobSingleUnitAds::HandleRewardBasedVideoLeftApplication() {
    diag()("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
