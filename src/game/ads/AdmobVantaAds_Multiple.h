#pragma once

#include <string>
#include <vector>

#include "game/ads/AdAction.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdEnums.h"
#include "game/ads/AdmobIds.h"
#include "game/ads/VantaListeners.h"
#include "platform/core/Component.h"
#include "platform/sdk/Vanta.h"

namespace game {

// The ad manager the game talks to, reached only through `instance`: it initialises both
// networks, walks the Admob unit lists (banners, interstitials, rewarded videos) in a paced
// start-up routine, keeps one Vanta interstitial and one Vanta rewarded video loaded, falls
// back between the networks and runs `rewardedSuccess` when a rewarded video is earned.
// No call blocks or reports back except the availability queries.
class AdmobVantaAds_Multiple : public engine::Component,
                               public VantaListeners<AdmobVantaAds_Multiple> {
    MM_COMPONENT(AdmobVantaAds_Multiple, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobVantaAds_Multiple>& t);
    static inline engine::Ref<AdmobVantaAds_Multiple> instance;

    InitializeAdSOn vantaInitOn = InitializeAdSOn::Awak;
    InitializeAdSOn admobInitOn = InitializeAdSOn::FirstFrame;
    bool persistAcrossScenes = false;
    bool AcceptGDPR_CCPA_Vanta = false;
    bool useToastTestMode = false;
    VantaAdsIds vantaAds;
    AdmobAdsIds_Multiple admobAds;
    // Set and cleared by the rewarded-video buttons; run on every earned-reward notice.
    AdAction rewardedSuccess;
    bool isAdmobInitialized = false;
    bool completeCalledOnetime = false;
    // Every call the game made, by operation name, in order.
    std::vector<std::string> calls;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // Life cycle and initialisation.
    void InitializeAdmob();
    void SubsCribeAllClasses();
    engine::Routine SubsCribeAllClassesDelay();
    void InitializeVanta();
    void InitVantaId();
    void CallLoadAdsVanta();
    engine::Routine LoadVantaAdsDelay();
    void LoadVantaInterstitial();
    void LoadVantaRewrdedVideo();
    void OnInitializationComplete();
    void OnInitializationFailed(engine::vanta::InitializationError error, std::string message);
    void OnVantaAdsAdLoaded(std::string adUnitId);
    void OnVantaAdsFailedToLoad(std::string adUnitId, engine::vanta::LoadError error,
                                std::string message);
    bool IsInternetAvailabel();
    bool IsAdsAccepted();
    void AcceptCCPA();
    void AcceptGDPR();
    void LoadScene(engine::Value scene);  // a name or a build index

    // Banners.
    void CallAdmobBanner();
    void RequestingBanner();
    engine::Routine SubscribeBannerDelay();
    engine::Routine CheckingBannerLoaded();
    void HideBannerAdAdmob();
    void DestroyBannerAdAdmob();

    // Interstitials.
    void CallAdmob_Vanta_Interstitial();
    void CallVanta_Admob_Interstitial();
    void CallAdmobInterstitial();
    engine::Routine CheckingAdmobInterstitial();
    void RequestingAdmobInterstitial();
    engine::Routine SubscribeAdmobInterstitialDelay();
    bool isAdmobInterstitialAvailable();
    void CallVantaInterstitial();

    // Rewarded videos.
    void CallAdmob_Vanta_RewardeVideo();
    void CallVanta_Admob_RewardeVideo();
    bool isAdmob_Vanta_RewardedVideoAvailable();
    bool isVanta_Admob_RewardedVideoAvailable();
    bool isAdmobRewardedVideoAvailable();
    void RequestingAdmobRewarded();
    engine::Routine SubscribeAdmobRewardedDelay();
    void CallAdmobRewardedVideo();
    engine::Routine CheckingAdmobRewarded();
    void CallVantaRewrdedVideo();
    void HandleRewardBasedVideoRewarded();
    void RewardedSuccessMethod();
    void OnVantaAdsShowStart(std::string adUnitId);
    void OnVantaAdsShowClick(std::string adUnitId);
    void OnVantaAdsShowFailure(std::string adUnitId, engine::vanta::ShowError error,
                               std::string message);
    void OnVantaAdsShowComplete(std::string placementId, engine::vanta::CompletionState state);
    void CallAdmob_Vanta_BothRewadCallBack(int reward, bool vantaRewarded);

    int callCount(const std::string& operation) const;

    // The Vanta network's listener calls, passed on to the operations above.

  private:
    AdDiagnostics diag() { return {world(), useToastTestMode}; }
    void initializeByOption(InitializeAdSOn when);
    void hideBanners();
    bool vantaInitialized();
};

// Call sites: they reach the manager through `instance`, and do nothing (one debug line)
// while no manager is registered, so a scene without one keeps running.
namespace ads {
void callBanner();
void hideBanner();
void callInterstitial();
}  // namespace ads

}  // namespace game
