/*
 * Declares a component that holds one rewarded interstitial and the methods its load and show
 * events lead to.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/Admob.h"

namespace game {

// Loads and shows one Admob rewarded interstitial. Its toasts are always shown; its reward
// grants nothing.
class AdmobRewardedInterstitial : public engine::Component {
    MM_COMPONENT(AdmobRewardedInterstitial, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobRewardedInterstitial>& t);

    std::string Admob_RewardedInterstitial_Id;
    // Null until the first successful load, then replaced by each later one.
    std::shared_ptr<engine::admob::RewardedInterstitialAd> rewardedInterstitialAd;

    void start() override;

    void RequestRewadedInterstitial();
    // An empty error together with a non-null ad means success; other combinations are ignored.
    void AdLoadCallback(std::shared_ptr<engine::admob::RewardedInterstitialAd> ad,
                        std::string error);
    void ShowRewardedInterstitialAd();
    void UserEarnedRewardCallback(std::string rewardType);
    void HandleAdFailedToPresent();
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    void HandlePaidEvent();

  private:
    // Event messages use the short default, while the loaded and reward messages ask for the long
    // form.
    void toast(const std::string& text, bool isLong = false);
};

}  // namespace game
