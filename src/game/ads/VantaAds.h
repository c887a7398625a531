/*
 * Declares a component that is at once the scene's settings for the Vanta network, the holder of
 * its load state and the listener for its events. The listener base receives the network's calls
 * and passes them to the public On... operations.
 */
#pragma once

#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdEnums.h"
#include "game/ads/AdmobIds.h"
#include "game/ads/VantaListeners.h"
#include "platform/core/Component.h"
#include "platform/sdk/Vanta.h"

namespace game {

// A manager for the Vanta network alone. Its consent records say "true"; its completions
// reload both placements and grant nothing.
class VantaAds : public engine::Component, public VantaListeners<VantaAds> {
    MM_COMPONENT(VantaAds, engine::Component)

  public:
    static void describe(engine::TypeBuilder<VantaAds>& t);
    // Static and inline, so all files including this header share one reference; awake hands it to
    // the registration helper.
    static inline engine::Ref<VantaAds> instance;

    // Mixes settings with run-time state: the ids come from the scene, while the loaded flags
    // change with each load and show.
    VantaAdsIds vantaAds;
    // Picks the one lifecycle step that initialises; with None, only a direct InitializeVanta call
    // does.
    InitializeAdSOn vantaInitizeAt = InitializeAdSOn::FirstFrame;
    bool persistAcrossScenes = false;
    bool AcceptGDPRPVCOnCreation = false;
    bool useToastTestMode = false;
    int counter = 0;

    void awake() override;
    void onEnable() override;
    void start() override;

    bool IsAdsAccepted();
    void AcceptCCPA();
    void AcceptGDPR();
    bool IsInternetAvailabel();
    void InitVantaId();
    void InitializeVanta();
    void CallLoadAdsVanta();
    engine::Routine LoadVantaAdsDelay();
    void LoadVantaRewrdedVideo();
    void CallVantaRewrdedVideo();
    void LoadVantaInterstitial();
    void CallVantaInterstitial();
    // These have to stay public, because VantaListeners calls them from outside the class.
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
    void LoadScene(engine::Value scene);  // a name or a build index

  private:
    // Built anew for each message, so a change to useToastTestMode counts from the next one.
    AdDiagnostics diag() { return {world(), useToastTestMode}; }
    void show(const std::string& placementId);
};

}  // namespace game
