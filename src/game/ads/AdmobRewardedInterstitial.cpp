/*
 * Keeps one rewarded interstitial ready and reports its events as toasts. start sends the first
 * request; AdLoadCallback stores the ad that arrives and attaches the event methods to it; showing
 * an ad is followed by a request for the next one. rewardedInterstitialAd links these steps and
 * holds the latest ad that loaded successfully.
 */
#include "game/ads/AdmobRewardedInterstitial.h"

#include "game/ads/AdmobIds.h"
#include "game/ads/ToastHelper.h"

namespace game {

namespace admob = engine::admob;

void AdmobRewardedInterstitial::describe(engine::TypeBuilder<AdmobRewardedInterstitial>& t) {
    MM_FIELDS(t, Admob_RewardedInterstitial_Id, rewardedInterstitialAd);
    MM_OPS(t, RequestRewadedInterstitial, AdLoadCallback, ShowRewardedInterstitialAd,
           UserEarnedRewardCallback, HandleAdFailedToPresent, HandleAdDidPresent,
           HandleAdDidDismiss, HandlePaidEvent);
}

void AdmobRewardedInterstitial::toast(const std::string& text, bool isLong) {
    ToastHelper::ShowToast(world(), text, isLong);
}

void AdmobRewardedInterstitial::start() {
    RequestRewadedInterstitial();
}

void AdmobRewardedInterstitial::RequestRewadedInterstitial() {
    // The result comes through the callback, so rewardedInterstitialAd is unchanged when this
    // method returns.
    admob::RewardedInterstitialAd::load(
        world(), trimmedId(Admob_RewardedInterstitial_Id), admob::AdRequest{}, *this,
        [this](std::shared_ptr<admob::RewardedInterstitialAd> ad, const std::string& error) {
            AdLoadCallback(std::move(ad), error);
        });
}

void AdmobRewardedInterstitial::AdLoadCallback(std::shared_ptr<admob::RewardedInterstitialAd> ad,
                                               std::string error) {
    // A failed load leaves the earlier ad in place and is not retried here; the next call of
    // ShowRewardedInterstitialAd sends a new request.
    if (!error.empty() || !ad) return;
    rewardedInterstitialAd = std::move(ad);
    admob::RewardedInterstitialAd& a = *rewardedInterstitialAd;
    // Listeners belong to the ad object, not to this component, so each newly loaded ad needs its
    // own set.
    a.onAdFailedToPresentFullScreenContent.add(
        *this, "HandleAdFailedToPresent",
        [this](const std::string&) { HandleAdFailedToPresent(); });
    a.onAdDidPresentFullScreenContent.add(*this, "HandleAdDidPresent",
                                          [this] { HandleAdDidPresent(); });
    a.onAdDidDismissFullScreenContent.add(*this, "HandleAdDidDismiss",
                                          [this] { HandleAdDidDismiss(); });
    a.onPaidEvent.add(*this, "HandlePaidEvent", [this] { HandlePaidEvent(); });
    toast("rewardedInterstitialAd loaded call back is called as =: " + admob::describeObject(a),
          true);
}

void AdmobRewardedInterstitial::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) {
        // Just the reward's type is passed on; its amount is not used.
        rewardedInterstitialAd->show(
            *this, [this](const admob::Reward& reward) { UserEarnedRewardCallback(reward.type); });
    }
    // Runs with or without an ad to show, so a call made while nothing is loaded still starts a
    // load.
    RequestRewadedInterstitial();
}

void AdmobRewardedInterstitial::UserEarnedRewardCallback(std::string rewardType) {
    toast("UserEarnedRewardCallback Reward  =: " + rewardType, true);
}

void AdmobRewardedInterstitial::HandleAdFailedToPresent() {
    toast("Rewarded interstitial ad has failed to present.");
}
void AdmobRewardedInterstitial::HandleAdDidPresent() {
    toast("Rewarded interstitial ad has presented.");
}
void AdmobRewardedInterstitial::HandleAdDidDismiss() {
    toast("Rewarded interstitial ad has dismissed presentation.");
}
void AdmobRewardedInterstitial::HandlePaidEvent() {
    toast("Rewarded interstitial ad has received a paid event.");
}

}  // namespace game
