#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdmobIds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/sdk/Vanta.h"

// What the ad managers, the buttons and the panels share: registration, consent, scene
// loading, the Admob subscription passes and the Vanta load path.
namespace game::ads {

// "{0} at {1}" with the values put in.
std::string format(std::string_view text, std::initializer_list<std::string> values);

// Registers `self` as the process-wide `instance` when none lives (and keeps its object
// across scene loads with `persist`); a later one removes its own object when `persist` is
// set, with the diagnostic `duplicateText` if there is one. False for a duplicate.
template <class T>
bool registerInstance(T& self, engine::Ref<T>& instance, bool persist, const AdDiagnostics& diag,
                      const char* duplicateText) {
    if (!instance) {
        instance = &self;
        if (persist) self.world().dontDestroyOnLoad(self.gameObject());
        return true;
    }
    if (persist) {
        self.world().destroy(self.gameObject());
        if (duplicateText) diag(duplicateText);
    }
    return false;
}

bool networkReachable(engine::World& world);
// The "AdsAccept" preference.
bool isAdsAccepted(engine::World& world);
void setAdsAccepted(engine::World& world);
// Hands the Vanta network a metadata record `category` with "consent" = `value`.
void sendConsent(engine::World& world, const char* category, const char* value);
// The consent steps: CCPA records "AdsAccept" and sends "privacy"; GDPR sends "gdpr",
// records "AdsAccept" and then takes the CCPA step.
void acceptCcpa(engine::World& world, const char* value);
void acceptGdpr(engine::World& world, const char* value);
void loadScene(engine::World& world, const engine::Value& scene, std::string_view who);

// ---- Admob subscription passes ---------------------------------------------------------

// Paced set-up of every banner unit: a view per unit that has no ad (skipping units that
// are loaded, or with `skipOpened` also on screen), handlers attached, not loaded.
engine::Routine subscribeBanners(engine::Component& owner, AdmobBannerIds& ids, bool& running,
                                 AdDiagnostics diag, bool skipOpened, std::string skippedText);
// Paced set-up of every interstitial unit that is not loaded: a new object, handlers
// attached, loaded.
engine::Routine subscribeInterstitials(engine::Component& owner, AdmobInterstialIds& ids,
                                       bool& running, AdDiagnostics diag, std::string skippedText);
// Paced loads of the shared rewarded video for every unit that is not loaded, attaching the
// unit's handler and `onRewarded` (named "HandleRewardBasedVideoRewarded") each time.
engine::Routine subscribeRewarded(engine::Component& owner, AdmobRewardedIds& ids, bool& running,
                                  AdDiagnostics diag, std::string skippedText,
                                  std::function<void()> onRewarded);

bool interstitialAvailable(const AdmobInterstialIds& ids);
bool rewardedAvailable(const AdmobRewardedIds& ids);

// The rewarded check pass of the main manager and the stand-alone button: shows the first
// loaded unit (a frame spent on every unit before it), else calls `requestAgain`.
// The start of an Admob show call: false (with the diagnostic) without a network; else
// Admob is initialised by `initialize` if it is not yet.
bool readyForAdmob(engine::World& world, const AdDiagnostics& diag, bool initialized,
                   const std::function<void()>& initialize);

// The enable and first-frame steps of the Admob-only managers: without a network the long
// toast, always shown; else `initialize` when `option` is `step`, and after the first frame
// a diagnostic naming the option.
void admobOnlyStep(engine::World& world, const AdDiagnostics& diag, InitializeAdSOn option,
                   InitializeAdSOn step, const std::function<void()>& initialize);

engine::Routine checkRewarded(AdmobRewardedIds& ids, AdDiagnostics diag,
                              std::function<void()> requestAgain);

// ---- The Vanta load path ---------------------------------------------------------------

void initVantaIds(VantaAdsIds& ids);
// Initialises the network if it is supported and not initialised yet, then asks for the
// first loads (while a load routine runs, only with `loadWhileLoading`).
void initializeVanta(engine::World& world, VantaAdsIds& ids, const AdDiagnostics& diag,
                     engine::ListenerRef<engine::vanta::InitializationListener> listener,
                     bool loadWhileLoading, const std::function<void()>& callLoadAdsVanta);
// Asks for `placementId` unless it is `loaded` already.
void loadVanta(engine::World& world, const std::string& placementId, bool loaded,
               const AdDiagnostics& diag,
               engine::ListenerRef<engine::vanta::LoadListener> listener);
// The load listener's bookkeeping: a placement id containing a working id marks that kind.
// `rewardedShowsInterstitialId` prints the interstitial id in the rewarded diagnostic.
void vantaLoaded(VantaAdsIds& ids, const std::string& adUnitId, const AdDiagnostics& diag,
                 bool rewardedShowsInterstitialId = false);
void vantaFailedToLoad(VantaAdsIds& ids, const std::string& adUnitId,
                       engine::vanta::LoadError error, const std::string& message,
                       const AdDiagnostics& diag);
// The listener diagnostics every Vanta user shows.
void vantaInitFailed(const AdDiagnostics& diag, const VantaAdsIds& ids,
                     engine::vanta::InitializationError error, const std::string& message);
void vantaShowFailed(const AdDiagnostics& diag, const std::string& adUnitId,
                     engine::vanta::ShowError error, const std::string& message);
// Grants nothing: a diagnostic and a log line naming the network.
void bothRewardedCallBack(const AdDiagnostics& diag, std::string_view tag, bool vantaRewarded);
// One second, the interstitial load, one second, the rewarded load.
engine::Routine loadVantaAdsDelay(VantaAdsIds& ids, std::function<void()> loadInterstitial,
                                  std::function<void()> loadRewarded);
// Starts that routine on `owner`, or runs both loads at once when its object is inactive.
void callLoadAdsVanta(engine::Component& owner, VantaAdsIds& ids,
                      std::function<void()> loadInterstitial, std::function<void()> loadRewarded);

}  // namespace game::ads
