/*
 * Runs one Admob unit per kind next to Vanta and lets the game choose which network to try first.
 * The init modes decide whether a network starts in awake, onEnable or start; starting one also
 * leads to loading its ads. The show methods use what is ready and otherwise ask for a load, so a
 * later call can succeed. Admob readiness is asked of the ad objects, while Vanta readiness is
 * kept in two flags in vantaAds that the load callbacks and show calls share. The combined calls
 * at the end start both networks if needed, then pick one.
 */
#include "game/ads/AdmobVantaAds.h"

#include "game/ads/AdManagerSupport.h"
#include "platform/core/Log.h"

namespace game {

using engine::WaitForSecondsRealtime;
namespace admob = engine::admob;
namespace vanta = engine::vanta;

void AdmobVantaAds::describe(engine::TypeBuilder<AdmobVantaAds>& t) {
    MM_FIELDS(t, vantaInitOn, admobInitOn, AcceptGDPR_CCPA_Vanta, vantaAds, counter,
              completeCalledOnetime);
    MM_OPS(t, IsAndroidIdsareNull, IsAdsAccepted, AcceptCCPA, AcceptGDPR,
           AdmobCallBackFunctionSubscription, CallRequestAdmobAds, RequestAdmobInterstitial,
           RequestAdmobRewardBasedVideo, isAdmobInterstitialAvailable, isAdmobRewardedAvailable,
           CallAdmobInterstitial, CallAdmobRewardedVideo);
    MM_OPS(t, InitVantaId, InitializeVanta, CallLoadAdsVanta, LoadVantaRewrdedVideo,
           CallVantaRewrdedVideo, LoadVantaInterstitial, CallVantaInterstitial,
           OnInitializationComplete, OnInitializationFailed, OnVantaAdsAdLoaded,
           OnVantaAdsFailedToLoad, OnVantaAdsShowStart, OnVantaAdsShowClick, OnVantaAdsShowFailure,
           OnVantaAdsShowComplete, CallVanta_Admob_Interstitial, CallAdmob_Vanta_Interstitial,
           CallAdmob_Vanta_RewardeVideo, CallVanta_Admob_RewardeVideo,
           CallAdmob_Vanta_BothRewadCallBack);
    MM_ROUTINES(t, LoadAdmobAdsDelay, LoadVantaAdsDelay, VantaAdsReInitialization);
}

// ---- Life cycle -------------------------------------------------------------------------

void AdmobVantaAds::awake() {
    ads::registerInstance(*this, instance, persistAcrossScenes, diag(),
                          "Instance Destoryed on Start");
    // Missing ids end awake before consent is recorded or a network is started.
    if (IsAndroidIdsareNull()) return;
    diag()("Admob and Vanta Ad ids placed publically", true);
    if (!IsInternetAvailabel()) {
        diag().always("Internet not Available. Please Connect to Internet", true);
        return;
    }
    // Consent is recorded before the networks are started below, and just when no earlier
    // acceptance is found.
    if (AcceptGDPR_CCPA_Vanta && !IsAdsAccepted()) AcceptCCPA();
    // A None mode for one network ends awake for both: with Admob on None and Vanta on Awak,
    // neither starts here. onEnable and start read the modes on their own.
    if (admobInitOn == InitAdmobOn::None) {
        diag()("<color=red>Admob not Inited due is Init Type None </color>", true);
        return;
    }
    if (vantaInitOn == InitVantaOn::None) {
        diag()("<color=red>Vanta Ads not Inited due is Init Type None </color>", true);
        return;
    }
    if (admobInitOn == InitAdmobOn::Awak) InitializeAdmob();
    if (vantaInitOn == InitVantaOn::Awak) InitializeVanta();
}

void AdmobVantaAds::onEnable() {
    if (admobInitOn == InitAdmobOn::Enabled) InitializeAdmob();
    if (vantaInitOn == InitVantaOn::Enabled) InitializeVanta();
}

void AdmobVantaAds::start() {
    if (admobInitOn == InitAdmobOn::FirstFrame) InitializeAdmob();
    if (vantaInitOn == InitVantaOn::FirstFrame) InitializeVanta();
}

void AdmobVantaAds::onDisable() {
    // With the flag down, the next show call after re-enabling runs InitializeAdmob again.
    admobAds.admobIsInitilized = false;
    CallDestroyAdmobBanner();
    AdmobCallBackFunctionSubscription(false);
}

bool AdmobVantaAds::IsAndroidIdsareNull() {
    // The Admob ids are checked first and report their own message, so the Vanta message appears
    // just when the Admob ids are filled in.
    if (anAdmobIdIsEmpty()) return true;
    if (vantaAds.vantaGameId.empty() || vantaAds.vantaInterstitial_Id_Android.empty() ||
        vantaAds.vantaRewarded_Id_Android.empty()) {
        diag()("Kindly assign vanta ads IDS ", true);
        return true;
    }
    return false;
}

bool AdmobVantaAds::IsAdsAccepted() {
    return ads::isAdsAccepted(world());
}

// Like the main manager's, its consent records say "false".
void AdmobVantaAds::AcceptCCPA() {
    ads::acceptCcpa(world(), "false");
}

void AdmobVantaAds::AcceptGDPR() {
    ads::acceptGdpr(world(), "false");
}

// ---- Admob ------------------------------------------------------------------------------

void AdmobVantaAds::InitializeAdmob() {
    // No guard: its flag is raised by the first ad that arrives.
    admob::initialize(world(), *this, nullptr);
    // The event methods have to be attached before ads are requested, because the loaded event is
    // what raises the initialised flag.
    AdmobCallBackFunctionSubscription(true);
    CallRequestAdmobAds();
}

void AdmobVantaAds::AdmobCallBackFunctionSubscription(bool subscribe) {
    // Created before subscribeInterstitial, which works on whatever object this member holds.
    interstitial =
        admob::InterstitialAd::create(world(), trimmedId(admobAds.Admob_InterStitial_Id));
    subscribeInterstitial(subscribe);
    subscribeRewarded(subscribe);
}

void AdmobVantaAds::CallRequestAdmobAds() {
    // While the delayed loads are running, further requests are dropped, so the show methods may
    // call this freely.
    if (admobAds.isAdmobStillInitilizing) return;
    if (gameObject().activeInHierarchy()) {
        // The routine is started by name, so renaming the method means changing this string as
        // well.
        startRoutine("LoadAdmobAdsDelay");
        return;
    }
    // An inactive object sends both requests at once, without the routine's pauses.
    RequestAdmobInterstitial();
    RequestAdmobRewardBasedVideo();
}

// Spreads the loads out: the interstitial is requested about one second after the start and the
// rewarded video about two, in real time. The flag covers the whole span and is lowered after the
// last request, not when the ads arrive.
engine::Routine AdmobVantaAds::LoadAdmobAdsDelay() {
    admobAds.isAdmobStillInitilizing = true;
    co_await WaitForSecondsRealtime{1};
    RequestAdmobInterstitial();
    co_await WaitForSecondsRealtime{1};
    RequestAdmobRewardBasedVideo();
    admobAds.isAdmobStillInitilizing = false;
}

void AdmobVantaAds::RequestAdmobInterstitial() {
    // An interstitial that is already loaded is kept for the next show instead of being requested
    // again.
    if (interstitial && !interstitial->isLoaded()) interstitial->loadAd(admob::AdRequest{});
}

void AdmobVantaAds::RequestAdmobRewardBasedVideo() {
    if (rewardBasedVideo && !rewardBasedVideo->isLoaded()) {
        // The shared video object has no unit of its own, so the id goes with each load; the
        // interstitial got its id on creation.
        rewardBasedVideo->loadAd(admob::AdRequest{}, trimmedId(admobAds.Admob_RewardedVideo_Id));
    }
}

bool AdmobVantaAds::isAdmobInterstitialAvailable() {
    return interstitial && interstitial->isLoaded();
}

bool AdmobVantaAds::isAdmobRewardedAvailable() {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdmobVantaAds::CallAdmobInterstitial() {
    if (!IsInternetAvailabel()) return;
    // This may replace the interstitial object, so availability is tested after it and not before.
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    if (isAdmobInterstitialAvailable()) interstitial->show();
    // Requested whether or not an ad was shown: a call that finds nothing ready prepares a later
    // one.
    CallRequestAdmobAds();
}

void AdmobVantaAds::CallAdmobRewardedVideo() {
    if (!IsInternetAvailabel()) return;
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    if (isAdmobRewardedAvailable()) rewardBasedVideo->show();
    CallRequestAdmobAds();
}

void AdmobVantaAds::HandleOnInterstitialClosed() {
    diag()("HandleOnInterstitialClosed from call back ", true);
}

void AdmobVantaAds::HandleRewardBasedVideoRewarded() {
    diag()("Reward Call successfully of admob Rewarded Video  ", true);
}

// ---- Vanta ------------------------------------------------------------------------------

bool AdmobVantaAds::vantaInitialized() {
    // Asks the network each time, so no local flag can fall out of step with it.
    return vanta::Advertisement::isInitialized(world());
}

void AdmobVantaAds::InitVantaId() {
    ads::initVantaIds(vantaAds);
}

void AdmobVantaAds::InitializeVanta() {
    // Loading is handed over as the last callable; OnInitializationComplete just reports and
    // starts no load.
    ads::initializeVanta(world(), vantaAds, diag(),
                         engine::ListenerRef<vanta::InitializationListener>::of(*this), false,
                         [this] { CallLoadAdsVanta(); });
}

void AdmobVantaAds::CallLoadAdsVanta() {
    // The two load methods go in as callables, so the shared helper sets their timing while this
    // class stays the load listener.
    ads::callLoadAdsVanta(
        *this, vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

engine::Routine AdmobVantaAds::LoadVantaAdsDelay() {
    return ads::loadVantaAdsDelay(
        vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

// Retries a Vanta start that has not succeeded. If counter is 0 on entry, the loop makes up to six
// attempts, for values 0 to 5, two seconds apart, and ends about 15 seconds after the start: 3 + 6
// * 2. counter is a member and is not reset here, so a second run continues with what is left.
engine::Routine AdmobVantaAds::VantaAdsReInitialization() {
    co_await WaitForSecondsRealtime{3};
    diag()("Vanta Ads initialized :" + boolText(vantaInitialized()));
    while (!vantaInitialized() && counter <= 5) {
        diag()(" while Vanta Ads not initialized :" + boolText(vantaInitialized()));
        // The empty listener means these attempts do not reach OnInitializationComplete or
        // OnInitializationFailed; the loop checks the state itself.
        vanta::Advertisement::initialize(world(), vantaAds.vantaGameId,
                                         vantaAds.useVantaAdsTestMode, {});
        co_await WaitForSecondsRealtime{2};
        ++counter;
    }
    diag()("Vanta Ads initialized :" + boolText(vantaInitialized()));
}

void AdmobVantaAds::LoadVantaInterstitial() {
    ads::loadVanta(world(), vantaAds._interstitialIdVanta, vantaAds.vantaInterstialLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void AdmobVantaAds::LoadVantaRewrdedVideo() {
    ads::loadVanta(world(), vantaAds._rewardedIdVanta, vantaAds.vantaRewardedLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void AdmobVantaAds::CallVantaRewrdedVideo() {
    if (!IsInternetAvailabel()) {
        diag()("Please Connect to Internet");
        return;
    }
    // With nothing loaded this call shows no ad; it starts the loads and leaves showing to a later
    // call.
    if (!vantaAds.vantaRewardedLoaded) {
        CallLoadAdsVanta();
        return;
    }
    // Lowered before show, so a second call made during the ad goes to loading and does not show
    // the same ad twice.
    vantaAds.vantaRewardedLoaded = false;
    vanta::Advertisement::show(world(), vantaAds._rewardedIdVanta,
                               engine::ListenerRef<vanta::ShowListener>::of(*this));
}

void AdmobVantaAds::CallVantaInterstitial() {
    if (!vantaAds.vantaInterstialLoaded) {
        CallLoadAdsVanta();
        return;
    }
    vantaAds.vantaInterstialLoaded = false;
    vanta::Advertisement::show(world(), vantaAds._interstitialIdVanta,
                               engine::ListenerRef<vanta::ShowListener>::of(*this));
}

void AdmobVantaAds::OnInitializationComplete() {
    diag()("Vanta Ads initialization complete");
}

void AdmobVantaAds::OnInitializationFailed(vanta::InitializationError error, std::string message) {
    ads::vantaInitFailed(diag(), vantaAds, error, message);
}

void AdmobVantaAds::OnVantaAdsAdLoaded(std::string adUnitId) {
    ads::vantaLoaded(vantaAds, adUnitId, diag(), true);
}

void AdmobVantaAds::OnVantaAdsFailedToLoad(std::string adUnitId, vanta::LoadError error,
                                           std::string message) {
    ads::vantaFailedToLoad(vantaAds, adUnitId, error, message, diag());
}

void AdmobVantaAds::OnVantaAdsShowStart(std::string adUnitId) {
    // Opens the way for one completion: OnVantaAdsShowComplete raises this flag and ignores
    // repeats until another ad starts.
    completeCalledOnetime = false;
    diag()(adUnitId + " ad showstart");
}

void AdmobVantaAds::OnVantaAdsShowClick(std::string adUnitId) {
    diag()(adUnitId + " ad show clicked");
}

void AdmobVantaAds::OnVantaAdsShowFailure(std::string adUnitId, vanta::ShowError error,
                                          std::string message) {
    ads::vantaShowFailed(diag(), adUnitId, error, message);
}

void AdmobVantaAds::OnVantaAdsShowComplete(std::string placementId, vanta::CompletionState state) {
    // For one start followed by two completions, the first is handled and the second ends here, so
    // the reward branch is not entered twice.
    if (completeCalledOnetime) {
        engine::log::info(typeName(), "returning here complete");
        return;
    }
    completeCalledOnetime = true;
    if (state == vanta::CompletionState::Completed) {
        // One listener serves both placements, so the id tells which kind of ad has ended.
        if (placementId == vantaAds._rewardedIdVanta) {
            diag()("Vanta Ads Rewarded Ad Completed , Grant reward here");
        } else if (placementId == vantaAds._interstitialIdVanta) {
            diag()("Vanta Ads Interstitial Ad Completed in reward");
        }
        // Showing lowered the loaded flag, so a completed ad leads straight to the next load. An
        // ad that ended in another state gets its reload from the next show call that finds the
        // flag down.
        CallLoadAdsVanta();
    }
    diag()(boolText(completeCalledOnetime) + " Calling many times");
}

// ---- Priority calls -----------------------------------------------------------------------

void AdmobVantaAds::CallVanta_Admob_Interstitial() {
    if (!IsInternetAvailabel()) return;
    if (!vantaInitialized()) InitializeVanta();
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    // Vanta goes first if its ad is ready. If neither network has one, the call lands in
    // CallAdmobInterstitial, which shows nothing but requests Admob ads.
    if (vantaAds.vantaInterstialLoaded) {
        CallVantaInterstitial();
    } else {
        CallAdmobInterstitial();
    }
}

void AdmobVantaAds::CallAdmob_Vanta_Interstitial() {
    if (!IsInternetAvailabel()) return;
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    if (!vantaInitialized()) InitializeVanta();
    // The reverse order: with neither ready, CallVantaInterstitial runs and starts the Vanta
    // loads.
    if (isAdmobInterstitialAvailable()) {
        CallAdmobInterstitial();
    } else {
        CallVantaInterstitial();
    }
}

void AdmobVantaAds::CallAdmob_Vanta_RewardeVideo() {
    if (!IsInternetAvailabel()) {
        diag().always("Internet not Available. Please Connect to Internet", true);
        return;
    }
    // Both networks are started before the choice, so the fallback is also being prepared when the
    // first choice is ready.
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    if (!vantaInitialized()) InitializeVanta();
    if (isAdmobRewardedAvailable()) {
        rewardBasedVideo->show();
    } else {
        CallVantaRewrdedVideo();
    }
}

void AdmobVantaAds::CallVanta_Admob_RewardeVideo() {
    if (!IsInternetAvailabel()) {
        diag().always("Internet not Available. Please Connect to Internet", true);
        return;
    }
    if (!vantaInitialized()) InitializeVanta();
    if (!admobAds.admobIsInitilized) InitializeAdmob();
    // The loaded flag decides at the moment of the call; a Vanta start begun just above need not
    // have produced an ad yet, and then Admob gets its turn.
    if (vantaAds.vantaRewardedLoaded) {
        CallVantaRewrdedVideo();
    } else {
        CallAdmobRewardedVideo();
    }
}

// The unnamed number is ignored; just the Vanta flag reaches the shared helper.
void AdmobVantaAds::CallAdmob_Vanta_BothRewadCallBack(int, bool vantaRewarded) {
    ads::bothRewardedCallBack(diag(), typeName(), vantaRewarded);
}

}  // namespace game
