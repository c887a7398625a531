#pragma once

#include "game/ads/AdEnums.h"
#include "game/ads/AdmobSingleUnitAds.h"

namespace game {

// An Admob-only manager with one unit per kind, and the ad layer's one built-in coin reward:
// with `rewardvideo` set by whoever offers the video, an earned video adds 500 "Coins".
// One video's reward is handled once, however many notices of it arrive.
class AdmobAds : public AdmobSingleUnitAds {
    MM_COMPONENT(AdmobAds, AdmobSingleUnitAds)

  public:
    static constexpr int kRewardCoins = 500;
    static void describe(engine::TypeBuilder<AdmobAds>& t);
    static inline engine::Ref<AdmobAds> instance;

    InitializeAdSOn admobInitizeAt = InitializeAdSOn::FirstFrame;
    bool isAdmobInit = false;
    bool rewardvideo = false;
    bool DoubleCoin = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void InitializeAdmob() override;
    void RequestAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    void CallAdmobInterstitial();
    void CallAdmobRewardedVideo();
    void HandleOnInterstitialClosed() override;
    void HandleRewardBasedVideoClosed() override;
    void HandleRewardBasedVideoRewarded() override;

  protected:
    bool& initializedFlag() override { return isAdmobInit; }

  private:
    int rewardedShow_ = 0;  // the video whose reward was handled last
};

}  // namespace game
