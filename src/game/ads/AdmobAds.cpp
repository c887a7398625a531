/*
 * Runs one interstitial and one rewarded video through AdMob and pays out the coin reward.
 * Initialisation is attempted in awake, onEnable or start according to admobInitizeAt, or by a
 * Call method that finds isAdmobInit false. A Call method shows an ad that is loaded and otherwise
 * requests one, and the closed handlers request the next. The reward handler reads DoubleCoin and
 * rewardvideo, so they must be set before the reward notice arrives.
 */
#include "game/ads/AdmobAds.h"

#include "game/ads/AdManagerSupport.h"
#include "game/progress/PrefKeys.h"

namespace game {

namespace admob = engine::admob;

void AdmobAds::describe(engine::TypeBuilder<AdmobAds>& t) {
    MM_FIELDS(t, admobInitizeAt, isAdmobInit, rewardvideo, DoubleCoin);
    MM_OPS(t, RequestAdmobInterstitial, RequestAdmobRewardBasedVideo, CallAdmobInterstitial,
           CallAdmobRewardedVideo);
}

void AdmobAds::awake() {
    isAdmobInit = false;
    ads::registerInstance(*this, instance, persistAcrossScenes, diag(),
                          "Instance Destoryed on Start");
    if (anAdmobIdIsEmpty()) return;
    diag()("Admob ids placed publically", true);
    if (!IsInternetAvailabel()) {
        diag().always("Internet not Available. Please Connect to Internet", true);
        return;
    }
    // Enabled and FirstFrame pass through here without a message because onEnable and start hand
    // them to ads::admobOnlyStep.
    if (admobInitizeAt == InitializeAdSOn::Awak) {
        InitializeAdmob();
    } else if (admobInitizeAt == InitializeAdSOn::None) {
        diag()("<color=red>Ads are not Initized due to Init Type is None </color>", true);
    }
}

void AdmobAds::onEnable() {
    ads::admobOnlyStep(world(), diag(), admobInitizeAt, InitializeAdSOn::Enabled,
                       [this] { InitializeAdmob(); });
}

void AdmobAds::start() {
    ads::admobOnlyStep(world(), diag(), admobInitizeAt, InitializeAdSOn::FirstFrame,
                       [this] { InitializeAdmob(); });
}

void AdmobAds::onDestroy() {
    isAdmobInit = false;
}

void AdmobAds::InitializeAdmob() {
    admob::initialize(world(), *this, nullptr);
    subscribeRewarded(true);
    RequestAdmobInterstitial();
}

void AdmobAds::RequestAdmobInterstitial() {
    // Each request puts a new object in place of the last one, so the callbacks are attached again
    // each time, and before loadAd so that they are in place for the load.
    interstitial =
        admob::InterstitialAd::create(world(), trimmedId(admobAds.Admob_InterStitial_Id));
    subscribeInterstitial(true);
    interstitial->loadAd(admob::AdRequest{});
}

void AdmobAds::RequestAdmobRewardBasedVideo() {
    // Unlike the interstitial, this object is fetched once and kept; the unit id is given with
    // each load instead.
    if (!rewardBasedVideo) rewardBasedVideo = admob::RewardBasedVideoAd::instance(world());
    rewardBasedVideo->loadAd(admob::AdRequest{}, trimmedId(admobAds.Admob_RewardedVideo_Id));
}

void AdmobAds::CallAdmobInterstitial() {
    if (!IsInternetAvailabel()) return;
    if (!isAdmobInit) InitializeAdmob();
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
    } else {
        RequestAdmobInterstitial();
    }
}

void AdmobAds::CallAdmobRewardedVideo() {
    if (!IsInternetAvailabel()) return;
    if (!isAdmobInit) InitializeAdmob();
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
    } else {
        RequestAdmobRewardBasedVideo();
    }
}

void AdmobAds::HandleOnInterstitialClosed() {
    diag()("RequestAdmobInterstitial is called from call back ", true);
    RequestAdmobInterstitial();
}

void AdmobAds::HandleRewardBasedVideoClosed() {
    AdmobSingleUnitAds::HandleRewardBasedVideoClosed();
    RequestAdmobRewardBasedVideo();
}

void AdmobAds::HandleRewardBasedVideoRewarded() {
    // With rewardedShow_ at 0 and shows() at 1, the first notice is handled and stores 1, so a
    // second notice for that video stops at the comparison. With no video object the value is 0.
    const int show = rewardBasedVideo ? rewardBasedVideo->shows() : 0;
    if (show == rewardedShow_) {
        diag()("Reward added successfully of Revide player  ", true);
        return;
    }
    rewardedShow_ = show;
    // DoubleCoin is tested first and leaves rewardvideo set if both are on. The flag that is used
    // is cleared, so one offer counts for one video; through rewardvideo, 200 stored coins become
    // 700.
    if (DoubleCoin) {
        DoubleCoin = false;
        diag()("Reward successfully added of DoubleCoin ", true);
    } else if (rewardvideo) {
        rewardvideo = false;
        engine::PrefStore& prefs = world().prefs();
        prefs.setInt(keys::kCoins, prefs.getInt(keys::kCoins, 0) + kRewardCoins);
        diag()("Reward added successfully of Watch video of 500 ", true);
    } else {
        diag()("Reward added successfully of Revide player  ", true);
    }
}

}  // namespace game
