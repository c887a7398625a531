/*
 * Starts Admob at the lifecycle moment selected by admobInitOn, then requests rewarded videos for
 * this component's own list. InitializeAdmob and RequestingAdmobRewarded call each other, so
 * either may come first, and isAdmobInitialized is what ends that loop. Loading, checking and
 * availability are delegated to the ads helpers, which receive the list and call back into this
 * object through lambdas.
 */
#include "game/ads/WatchVideoStandAlone.h"

#include "game/ads/AdManagerSupport.h"
#include "platform/sdk/Admob.h"

namespace game {

void WatchVideoStandAlone::describe(engine::TypeBuilder<WatchVideoStandAlone>& t) {
    MM_FIELDS(t, admobInitOn, rewardedVideoAds, isAdmobInitialized, isRewardedStillInitilizing);
    MM_OPS(t, InitializeAdmob, RequestingAdmobRewarded, CallAdmobRewardedVideo,
           isAdmobRewardedVideoAvailable, HandleRewardBasedVideoRewarded, RewardedSuccessMethod,
           IsInternetAvailabel, LoadScene);
    // startRoutine below passes these two names as strings, so a rename must change both places.
    MM_ROUTINES(t, SubscribeAdmobRewardedDelay, CheckingAdmobRewarded);
}

bool WatchVideoStandAlone::IsInternetAvailabel() {
    return ads::networkReachable(world());
}

void WatchVideoStandAlone::awake() {
    if (!IsInternetAvailabel()) {
        // Disabled, it never wires its button in this run.
        diag().always("Loading Game with less coverage ", true);
        setEnabled(false);
        return;
    }
    if (admobInitOn == InitializeAdSOn::Awak) {
        InitializeAdmob();
    } else if (admobInitOn == InitializeAdSOn::None) {
        diag()("<color=red>Admob not Inited due is Init Type None </color>", true);
    }
}

// Offline, this returns before wireButton as well. Enabling again repeats the call to
// InitializeAdmob, which its flag turns into a no-op.
void WatchVideoStandAlone::onEnable() {
    if (!IsInternetAvailabel()) return;
    if (admobInitOn == InitializeAdSOn::Enabled) InitializeAdmob();
    wireButton();
}

void WatchVideoStandAlone::start() {
    if (IsInternetAvailabel() && admobInitOn == InitializeAdSOn::FirstFrame) InitializeAdmob();
}

void WatchVideoStandAlone::InitializeAdmob() {
    if (!IsInternetAvailabel()) {
        diag()("UInitilize return due to less requirement ");
        return;
    }
    // A repeated call ends here and does not request another rewarded pass.
    if (isAdmobInitialized) return;
    engine::admob::initialize(world(), *this, nullptr);
    // Must be set before RequestingAdmobRewarded runs: with the flag still false, that method
    // would call back here and the two would recurse.
    isAdmobInitialized = true;
    diag()("Admob Rewarded Initializing here " + boolText(true));
    RequestingAdmobRewarded();
}

void WatchVideoStandAlone::RequestingAdmobRewarded() {
    // While isRewardedStillInitilizing is true, further requests are dropped, not queued.
    if (!IsInternetAvailabel() || isRewardedStillInitilizing) return;
    if (!isAdmobInitialized) {
        diag()("Admob is not initialized yet, initializing for rewarded");
        InitializeAdmob();  // which asks for the rewarded pass itself
        return;
    }
    startRoutine("SubscribeAdmobRewardedDelay");
}

engine::Routine WatchVideoStandAlone::SubscribeAdmobRewardedDelay() {
    // The lambda captures this, so it is valid only while the component exists.
    return ads::subscribeRewarded(*this, rewardedVideoAds, isRewardedStillInitilizing, diag(),
                                  "RewardedAdLoaded of price {0} is already loaded ",
                                  [this] { HandleRewardBasedVideoRewarded(); });
}

void WatchVideoStandAlone::CallAdmobRewardedVideo() {
    if (ads::readyForAdmob(world(), diag(), isAdmobInitialized, [this] { InitializeAdmob(); })) {
        startRoutine("CheckingAdmobRewarded");
    }
}

engine::Routine WatchVideoStandAlone::CheckingAdmobRewarded() {
    // The callback goes through RequestingAdmobRewarded, so its network and pass-in-progress
    // guards apply to a repeat request too.
    return ads::checkRewarded(rewardedVideoAds, diag(), [this] { RequestingAdmobRewarded(); });
}

bool WatchVideoStandAlone::isAdmobRewardedVideoAvailable() {
    // Consults only this component's list, without a network test.
    return ads::rewardedAvailable(rewardedVideoAds);
}

void WatchVideoStandAlone::HandleRewardBasedVideoRewarded() {
    diag()("Reward added successfully of Revide player  ", true);
    RewardedSuccessMethod();
}

void WatchVideoStandAlone::RewardedSuccessMethod() {
    diag()("success method called multiple :");
}

void WatchVideoStandAlone::LoadScene(engine::Value scene) {
    ads::loadScene(world(), scene, typeName());
}

}  // namespace game
