#pragma once

#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdEnums.h"
#include "game/ads/AdmobIds.h"
#include "platform/core/Component.h"
#include "platform/sdk/Admob.h"

namespace game {

// An Admob-only manager over the waterfall lists, without the Vanta network and without a
// fall-back. It initialises only on demand or by its enable and first-frame options; its
// checks log rather than toast and pace themselves by the lists' delays.
class AdmobAdsMultiple : public engine::Component {
    MM_COMPONENT(AdmobAdsMultiple, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobAdsMultiple>& t);
    static inline engine::Ref<AdmobAdsMultiple> instance;

    AdmobAdsIds_Multiple admobAds;
    InitializeAdSOn admobInitizeAt = InitializeAdSOn::FirstFrame;
    bool persistAcrossScenes = false;
    bool useToastTestMode = false;

    void awake() override;
    void onEnable() override;
    void start() override;

    bool IsAndroidIdsareNull();
    bool IsInternetAvailabel();
    void InitializeAdmob();
    void SubsCribeAllClasses();
    engine::Routine SubsCribeAllClassesDelay();
    void RequestingBanner();
    engine::Routine SubscribeBannerDelay();
    void LoadBannerAdAdmob();
    engine::Routine CheckingBannerLoaded();
    void HideBannerAdAdmob();
    void DestroyBannerAdAdmob();
    void RequestingAdmobInterstitial();
    engine::Routine SubscribeAdmobInterstitialDelay();
    void CallAdmobInterstitial();
    engine::Routine CheckingAdmobInterstitial();
    void RequestingAdmobRewarded();
    engine::Routine SubscribeAdmobRewardedDelay();
    void CallAdmobRewardedVideo();
    engine::Routine CheckingAdmobRewarded();
    void HandleRewardBasedVideoRewarded();
    engine::admob::AdRequest BUlidAdsRequest();
    void LoadScene(engine::Value scene);  // a name or a build index

  private:
    AdDiagnostics diag() { return {world(), useToastTestMode}; }
    // The first unit whose load is unconsumed and which has a view, or nothing.
    Dec_AdmobBannerIds* firstLoadedBanner(size_t* index);
};

}  // namespace game
