/*
 * Adds the Vanta network on top of an Admob base class, so that one scene component can serve ads
 * from both. The Admob state, including admobAds, comes from AdmobSingleUnitAds, and this class
 * hooks into it by overriding the initialisation, the closed-interstitial and earned-reward
 * handlers, and the flag accessor. VantaListeners takes this class as its template argument, and
 * the OnInitialization and OnVantaAds methods here receive that network's notices. The Call
 * methods that name both networks sit above the ones that serve a single network.
 */
#pragma once

#include "game/ads/AdEnums.h"
#include "game/ads/AdmobSingleUnitAds.h"
#include "game/ads/VantaListeners.h"
#include "platform/sdk/Vanta.h"

namespace game {

// A manager for both networks with one Admob unit per kind. No game code calls it; a scene
// binds its operations. It grants nothing: its reward methods only show diagnostics.
class AdmobVantaAds : public AdmobSingleUnitAds, public VantaListeners<AdmobVantaAds> {
    MM_COMPONENT(AdmobVantaAds, AdmobSingleUnitAds)

  public:
    static void describe(engine::TypeBuilder<AdmobVantaAds>& t);
    // As an inline static, this is one object shared by every source file that includes the
    // header, with no separate definition needed.
    static inline engine::Ref<AdmobVantaAds> instance;

    // The defaults put the two networks at different moments: Vanta at Awak, Admob at FirstFrame.
    InitVantaOn vantaInitOn = InitVantaOn::Awak;
    InitAdmobOn admobInitOn = InitAdmobOn::FirstFrame;
    bool AcceptGDPR_CCPA_Vanta = false;
    VantaAdsIds vantaAds;
    int counter = 0;
    bool completeCalledOnetime = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    bool IsAndroidIdsareNull();
    bool IsAdsAccepted();
    void AcceptCCPA();
    void AcceptGDPR();
    void InitializeAdmob() override;
    void AdmobCallBackFunctionSubscription(bool subscribe);
    void CallRequestAdmobAds();
    engine::Routine LoadAdmobAdsDelay();
    void RequestAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    bool isAdmobInterstitialAvailable();
    bool isAdmobRewardedAvailable();
    void CallAdmobInterstitial();
    void CallAdmobRewardedVideo();
    void HandleOnInterstitialClosed() override;
    void HandleRewardBasedVideoRewarded() override;

    void InitVantaId();
    void InitializeVanta();
    void CallLoadAdsVanta();
    engine::Routine LoadVantaAdsDelay();
    engine::Routine VantaAdsReInitialization();
    void LoadVantaRewrdedVideo();
    void CallVantaRewrdedVideo();
    void LoadVantaInterstitial();
    void CallVantaInterstitial();
    void OnInitializationComplete();
    void OnInitializationFailed(engine::vanta::InitializationError error, std::string message);
    void OnVantaAdsAdLoaded(std::string adUnitId);
    void OnVantaAdsFailedToLoad(std::string adUnitId, engine::vanta::LoadError error,
                                std::string message);
    void OnVantaAdsShowStart(std::string adUnitId);
    void OnVantaAdsShowClick(std::string adUnitId);
    void OnVantaAdsShowFailure(std::string adUnitId, engine::vanta::ShowError error,
                               std::string message);
    void OnVantaAdsShowComplete(std::string placementId, engine::vanta::CompletionState state);

    void CallVanta_Admob_Interstitial();
    void CallAdmob_Vanta_Interstitial();
    void CallAdmob_Vanta_RewardeVideo();
    void CallVanta_Admob_RewardeVideo();
    void CallAdmob_Vanta_BothRewadCallBack(int reward, bool vantaRewarded);

  protected:
    // Hands out a reference, not a copy, so base code that writes through it changes the flag
    // inside admobAds itself.
    bool& initializedFlag() override { return admobAds.admobIsInitilized; }

  private:
    bool vantaInitialized();
};

}  // namespace game
