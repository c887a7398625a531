#pragma once

#include "game/ads/AdEnums.h"
#include "game/ads/AdmobIds.h"
#include "game/ads/RewardedVideoButton.h"

namespace game {

// A rewarded-video button that also initialises Admob and keeps a rewarded list of its own
// loaded. Its loads go into the network's shared rewarded video, so they serve the ad
// manager too; its own reward method only shows diagnostics: the reward comes through the
// manager, which the press asks as the helper's does.
class WatchVideoStandAlone : public RewardedVideoButton {
    MM_COMPONENT(WatchVideoStandAlone, RewardedVideoButton)

  public:
    static void describe(engine::TypeBuilder<WatchVideoStandAlone>& t);

    InitializeAdSOn admobInitOn = InitializeAdSOn::FirstFrame;
    AdmobRewardedIds rewardedVideoAds;
    bool isAdmobInitialized = false;
    bool isRewardedStillInitilizing = false;

    void awake() override;
    void onEnable() override;
    void start() override;

    void InitializeAdmob();
    void RequestingAdmobRewarded();
    engine::Routine SubscribeAdmobRewardedDelay();
    void CallAdmobRewardedVideo();
    engine::Routine CheckingAdmobRewarded();
    bool isAdmobRewardedVideoAvailable();
    void HandleRewardBasedVideoRewarded();
    void RewardedSuccessMethod();
    bool IsInternetAvailabel();
    void LoadScene(engine::Value scene);  // a name or a build index

  protected:
    bool requestsOnStart() const override { return false; }
};

}  // namespace game
