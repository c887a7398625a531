/*
 * Runs the Vanta network's interstitial and rewarded placements from the life of a scene
 * component. Whichever of awake, onEnable and start matches vantaInitizeAt initialises the
 * network, provided it is reachable, and hands over CallLoadAdsVanta as the step that loads both
 * placements. A show call spends the placement's loaded flag and asks for new loads. The network's
 * answers come back through the On... operations, most of which pass them to the shared ads
 * helpers together with vantaAds, where the ids and flags live.
 */
#include "game/ads/VantaAds.h"

#include "game/ads/AdManagerSupport.h"

namespace game {

namespace vanta = engine::vanta;

namespace {
constexpr const char* kOffline = "Internet not Available. Please Connect to Internet";
}

void VantaAds::describe(engine::TypeBuilder<VantaAds>& t) {
    MM_FIELDS(t, vantaAds, vantaInitizeAt, persistAcrossScenes, AcceptGDPRPVCOnCreation,
              useToastTestMode, counter);
    MM_OPS(t, IsAdsAccepted, AcceptCCPA, AcceptGDPR, IsInternetAvailabel, InitVantaId,
           InitializeVanta, CallLoadAdsVanta, LoadVantaRewrdedVideo, CallVantaRewrdedVideo,
           LoadVantaInterstitial, CallVantaInterstitial, OnInitializationComplete,
           OnInitializationFailed, OnVantaAdsAdLoaded, OnVantaAdsFailedToLoad, OnVantaAdsShowStart,
           OnVantaAdsShowClick, OnVantaAdsShowFailure, OnVantaAdsShowComplete, LoadScene);
    MM_ROUTINES(t, LoadVantaAdsDelay);
}

void VantaAds::awake() {
    // Comes before the early returns, so the instance is registered even with an empty game id or
    // no network.
    ads::registerInstance(*this, instance, persistAcrossScenes, diag(), nullptr);
    if (vantaAds.vantaGameId.empty()) {
        diag()("Kindly assign vanta ads IDS ", true);
        return;
    }
    // Consent is recorded ahead of the initialisation below, and only if none is on record yet.
    if (AcceptGDPRPVCOnCreation && !IsAdsAccepted()) AcceptCCPA();
    if (!IsInternetAvailabel()) {
        diag().always(kOffline, true);
        return;
    }
    if (vantaInitizeAt == InitializeAdSOn::Awak) {
        InitializeVanta();
    } else if (vantaInitizeAt == InitializeAdSOn::None) {
        diag()("<color=red>Ads are not Initized due to Init Type is None </color>", true);
    }
}

void VantaAds::onEnable() {
    // Each enable forgets earlier loads. Until a flag is set again, the matching show call
    // displays nothing.
    vantaAds.vantaInterstialLoaded = false;
    vantaAds.vantaRewardedLoaded = false;
    vantaAds.isVantaAdsStillLoading = false;
    if (!IsInternetAvailabel()) {
        diag()(kOffline, true);
        return;
    }
    if (vantaInitizeAt == InitializeAdSOn::Enabled) InitializeVanta();
}

void VantaAds::start() {
    if (!IsInternetAvailabel()) {
        diag().always(kOffline, true);
        return;
    }
    // The default setting takes this path.
    if (vantaInitizeAt == InitializeAdSOn::FirstFrame) {
        InitializeVanta();
        diag()("Vanta Init Called at :" + enumName(vantaInitizeAt));
    }
}

bool VantaAds::IsAdsAccepted() {
    return ads::isAdsAccepted(world());
}

// This manager's records say "true", unlike the others'.
void VantaAds::AcceptCCPA() {
    ads::acceptCcpa(world(), "true");
}

void VantaAds::AcceptGDPR() {
    ads::acceptGdpr(world(), "true");
}

bool VantaAds::IsInternetAvailabel() {
    return ads::networkReachable(world());
}

void VantaAds::LoadScene(engine::Value scene) {
    ads::loadScene(world(), scene, typeName());
}

void VantaAds::InitVantaId() {
    ads::initVantaIds(vantaAds);
}

void VantaAds::InitializeVanta() {
    // The listener reference leads back to this component, so the outcome arrives at
    // OnInitializationComplete or OnInitializationFailed.
    ads::initializeVanta(world(), vantaAds, diag(),
                         engine::ListenerRef<vanta::InitializationListener>::of(*this), false,
                         [this] { CallLoadAdsVanta(); });
}

void VantaAds::CallLoadAdsVanta() {
    ads::callLoadAdsVanta(
        *this, vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

engine::Routine VantaAds::LoadVantaAdsDelay() {
    // Not a coroutine itself: it returns the helper's routine. The lambdas capture this, so the
    // component has to outlive that routine.
    return ads::loadVantaAdsDelay(
        vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

void VantaAds::LoadVantaInterstitial() {
    // The id and the loaded flag must belong to the same placement; crossing them would let one
    // placement's load state stand for the other's.
    ads::loadVanta(world(), vantaAds._interstitialIdVanta, vantaAds.vantaInterstialLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void VantaAds::LoadVantaRewrdedVideo() {
    ads::loadVanta(world(), vantaAds._rewardedIdVanta, vantaAds.vantaRewardedLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void VantaAds::show(const std::string& placementId) {
    vanta::Advertisement::show(world(), placementId,
                               engine::ListenerRef<vanta::ShowListener>::of(*this));
}

void VantaAds::CallVantaRewrdedVideo() {
    counter = 0;
    if (!IsInternetAvailabel()) {
        diag()("Please Connect to Internet");
    } else if (vantaAds.vantaRewardedLoaded) {
        show(vantaAds._rewardedIdVanta);
    }
    // Cleared whether or not a video was shown, offline included, so a second call shows nothing
    // until a load has set the flag again.
    vantaAds.vantaRewardedLoaded = false;
    CallLoadAdsVanta();
}

void VantaAds::CallVantaInterstitial() {
    counter = 0;
    // No network check here: the loaded flag alone decides. An unloaded placement is skipped, and
    // the call then serves only to ask for loads.
    if (vantaAds.vantaInterstialLoaded) show(vantaAds._interstitialIdVanta);
    vantaAds.vantaInterstialLoaded = false;
    CallLoadAdsVanta();
}

void VantaAds::OnInitializationComplete() {
    diag()("Vanta Ads initialization complete");
}

void VantaAds::OnInitializationFailed(vanta::InitializationError error, std::string message) {
    ads::vantaInitFailed(diag(), vantaAds, error, message);
}

void VantaAds::OnVantaAdsAdLoaded(std::string adUnitId) {
    ads::vantaLoaded(vantaAds, adUnitId, diag(), true);
}

void VantaAds::OnVantaAdsFailedToLoad(std::string adUnitId, vanta::LoadError error,
                                      std::string message) {
    ads::vantaFailedToLoad(vantaAds, adUnitId, error, message, diag());
}

// Empty but required: VantaListeners forwards these events by name, and the template would not
// compile without them.
void VantaAds::OnVantaAdsShowStart(std::string) {}

void VantaAds::OnVantaAdsShowClick(std::string) {}

void VantaAds::OnVantaAdsShowFailure(std::string adUnitId, vanta::ShowError error,
                                     std::string message) {
    ads::vantaShowFailed(diag(), adUnitId, error, message);
}

void VantaAds::OnVantaAdsShowComplete(std::string placementId, vanta::CompletionState state) {
    // Counts completions since the last show call, which set it to 0. The first one after a call
    // reports "1 Calling many times", and a repeated notice of the same show would report 2.
    ++counter;
    // Any other state is only counted. The show call has already asked for fresh loads, so nothing
    // is lost by not reloading here.
    if (state == vanta::CompletionState::Completed) {
        // Matches when the configured id occurs anywhere in placementId. The rewarded id is tried
        // first, so a placement containing both ids counts as rewarded.
        if (placementId.find(vantaAds._rewardedIdVanta) != std::string::npos) {
            vantaAds.vantaRewardedLoaded = false;
            diag()("Vanta Ads Rewarded Ad Completed , Grant reward here");
        } else if (placementId.find(vantaAds._interstitialIdVanta) != std::string::npos) {
            vantaAds.vantaInterstialLoaded = false;
            diag()("Vanta Ads Interstitial Ad Completed");
        }
        CallLoadAdsVanta();
    }
    diag()(std::to_string(counter) + " Calling many times");
}

}  // namespace game
