/*
 * Runs ads from two networks for the game, starting each at a configured moment and falling back
 * from one to the other when an ad is wanted. Initialising Admob starts a delayed routine that
 * subscribes banners, then interstitials, then rewarded videos; initialising Vanta hands over a
 * callback that loads its two ads. Show requests read the loaded flags in admobAds and vantaAds,
 * clear the flag of the ad they use and ask for a replacement. Rewards from both networks meet in
 * RewardedSuccessMethod, which runs the action the game has set. The free functions at the end
 * forward to the registered manager, if there is one.
 */
#include "game/ads/AdmobVantaAds_Multiple.h"

#include <algorithm>

#include "game/ads/AdManagerSupport.h"
#include "game/ads/ToastHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Admob.h"

namespace game {

using engine::WaitForSecondsRealtime;
namespace vanta = engine::vanta;

// Fields, operations and routines are registered by name. The routines are started below with
// plain strings, as in startRoutine("CheckingBannerLoaded"), which the compiler cannot check, so
// renaming one means changing its method, its entry here and each string that starts it.
void AdmobVantaAds_Multiple::describe(engine::TypeBuilder<AdmobVantaAds_Multiple>& t) {
    MM_FIELDS(t, vantaInitOn, admobInitOn, persistAcrossScenes, AcceptGDPR_CCPA_Vanta,
              useToastTestMode, vantaAds, admobAds, rewardedSuccess, isAdmobInitialized,
              completeCalledOnetime, calls);
    MM_OPS(t, InitializeAdmob, SubsCribeAllClasses, InitializeVanta, InitVantaId, CallLoadAdsVanta,
           LoadVantaInterstitial, LoadVantaRewrdedVideo, OnInitializationComplete,
           OnInitializationFailed, OnVantaAdsAdLoaded, OnVantaAdsFailedToLoad, IsInternetAvailabel,
           IsAdsAccepted, AcceptCCPA, AcceptGDPR, LoadScene);
    MM_OPS(t, CallAdmobBanner, RequestingBanner, HideBannerAdAdmob, DestroyBannerAdAdmob);
    MM_OPS(t, CallAdmob_Vanta_Interstitial, CallVanta_Admob_Interstitial, CallAdmobInterstitial,
           RequestingAdmobInterstitial, isAdmobInterstitialAvailable, CallVantaInterstitial);
    MM_OPS(t, CallAdmob_Vanta_RewardeVideo, CallVanta_Admob_RewardeVideo,
           isAdmob_Vanta_RewardedVideoAvailable, isVanta_Admob_RewardedVideoAvailable,
           isAdmobRewardedVideoAvailable, RequestingAdmobRewarded, CallAdmobRewardedVideo,
           CallVantaRewrdedVideo, HandleRewardBasedVideoRewarded, RewardedSuccessMethod,
           OnVantaAdsShowStart, OnVantaAdsShowClick, OnVantaAdsShowFailure, OnVantaAdsShowComplete,
           CallAdmob_Vanta_BothRewadCallBack);
    MM_ROUTINES(t, SubsCribeAllClassesDelay, LoadVantaAdsDelay, SubscribeBannerDelay,
                CheckingBannerLoaded, CheckingAdmobInterstitial, SubscribeAdmobInterstitialDelay,
                SubscribeAdmobRewardedDelay, CheckingAdmobRewarded);
}

// ---- Life cycle -------------------------------------------------------------------------

void AdmobVantaAds_Multiple::awake() {
    ads::registerInstance(*this, instance, persistAcrossScenes, diag(),
                          "Instance Destoryed on Start of ads");
    // Without a connection the component switches itself off before any consent is written or any
    // network is started.
    if (!IsInternetAvailabel()) {
        diag().always("Loading Game with less coverage ", true);
        setEnabled(false);
        return;
    }
    // Consent is recorded ahead of the initialisation step below, and only when none is recorded
    // yet.
    if (AcceptGDPR_CCPA_Vanta && !IsAdsAccepted()) AcceptCCPA();
    // A None on either side ends awake here, so the Awak step is then skipped for both networks.
    // onEnable and start do not look at None and still serve a network whose option names their
    // moment.
    if (admobInitOn == InitializeAdSOn::None) {
        diag()("<color=red>Admob not Inited due is Init Type None </color>", true);
        return;
    }
    if (vantaInitOn == InitializeAdSOn::None) {
        diag()("<color=red>Vanta Ads not Inited due is Init Type None </color>", true);
        return;
    }
    initializeByOption(InitializeAdSOn::Awak);
}

// Called once per life cycle moment, and starts the networks whose option equals that moment. With
// the defaults, Awak starts Vanta only, Enabled starts nothing and FirstFrame starts Admob only.
// None is never passed in, so it never matches. If both options are equal, Admob goes first.
void AdmobVantaAds_Multiple::initializeByOption(InitializeAdSOn when) {
    if (admobInitOn == when) InitializeAdmob();
    if (vantaInitOn == when) InitializeVanta();
}

void AdmobVantaAds_Multiple::onEnable() {
    if (IsInternetAvailabel()) initializeByOption(InitializeAdSOn::Enabled);
}

void AdmobVantaAds_Multiple::start() {
    if (IsInternetAvailabel()) initializeByOption(InitializeAdSOn::FirstFrame);
}

void AdmobVantaAds_Multiple::onDisable() {
    hideBanners();
}

bool AdmobVantaAds_Multiple::IsInternetAvailabel() {
    return ads::networkReachable(world());
}

bool AdmobVantaAds_Multiple::vantaInitialized() {
    return vanta::Advertisement::isInitialized(world());
}

void AdmobVantaAds_Multiple::InitializeAdmob() {
    if (!IsInternetAvailabel()) {
        diag()("UInitilize return due to less requirement ");
        return;
    }
    // Nothing waits for the completion: the units load one by one and record what they get.
    engine::admob::initialize(world(), *this, nullptr);
    // Set as soon as the request is made, so it means started, not finished. It has to be true
    // before the subscriptions run, because RequestingAdmobRewarded initialises Admob again when
    // it finds it false. The offline return above leaves it false, which lets a later call try
    // again.
    isAdmobInitialized = true;
    diag()("Admob Initializing here " + boolText(true));
    SubsCribeAllClasses();
}

void AdmobVantaAds_Multiple::SubsCribeAllClasses() {
    if (IsInternetAvailabel()) startRoutine("SubsCribeAllClassesDelay");
}

// Paces the start-up: after one second the banner pass runs to its end, then the interstitial
// pass, and only then is the rewarded pass started, as a routine of its own. The banner pass is
// left out if another one is still under way.
engine::Routine AdmobVantaAds_Multiple::SubsCribeAllClassesDelay() {
    co_await WaitForSecondsRealtime{1};
    if (!admobAds.isBannersStillInitilizing) co_await SubscribeBannerDelay();
    co_await SubscribeAdmobInterstitialDelay();
    RequestingAdmobRewarded();
    co_await engine::fixedStep;
}

void AdmobVantaAds_Multiple::InitializeVanta() {
    if (!IsInternetAvailabel()) return;
    // The callback is what leads on to loading: OnInitializationComplete only writes a diagnostic
    // line, so removing the lambda would leave the first loads to the show methods.
    ads::initializeVanta(world(), vantaAds, diag(),
                         engine::ListenerRef<vanta::InitializationListener>::of(*this), true,
                         [this] { CallLoadAdsVanta(); });
}

void AdmobVantaAds_Multiple::InitVantaId() {
    ads::initVantaIds(vantaAds);
}

void AdmobVantaAds_Multiple::CallLoadAdsVanta() {
    if (!IsInternetAvailabel()) return;
    // The loads are passed as callables that go through this class's own methods, so each load
    // repeats the internet check at the moment it runs.
    ads::callLoadAdsVanta(
        *this, vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

engine::Routine AdmobVantaAds_Multiple::LoadVantaAdsDelay() {
    return ads::loadVantaAdsDelay(
        vantaAds, [this] { LoadVantaInterstitial(); }, [this] { LoadVantaRewrdedVideo(); });
}

void AdmobVantaAds_Multiple::LoadVantaInterstitial() {
    if (!IsInternetAvailabel()) return;
    // The outcome arrives later, in OnVantaAdsAdLoaded or OnVantaAdsFailedToLoad, because this
    // object is passed as the load listener.
    ads::loadVanta(world(), vantaAds._interstitialIdVanta, vantaAds.vantaInterstialLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void AdmobVantaAds_Multiple::LoadVantaRewrdedVideo() {
    if (!IsInternetAvailabel()) return;
    ads::loadVanta(world(), vantaAds._rewardedIdVanta, vantaAds.vantaRewardedLoaded, diag(),
                   engine::ListenerRef<vanta::LoadListener>::of(*this));
}

void AdmobVantaAds_Multiple::OnInitializationComplete() {
    diag()("Vanta Ads initialization complete");
}

void AdmobVantaAds_Multiple::OnInitializationFailed(vanta::InitializationError error,
                                                    std::string message) {
    ads::vantaInitFailed(diag(), vantaAds, error, message);
}

void AdmobVantaAds_Multiple::OnVantaAdsAdLoaded(std::string adUnitId) {
    // The interstitial and the rewarded video report to this same listener, so the unit id is
    // needed to tell which of the two has loaded.
    ads::vantaLoaded(vantaAds, adUnitId, diag());
}

void AdmobVantaAds_Multiple::OnVantaAdsFailedToLoad(std::string adUnitId, vanta::LoadError error,
                                                    std::string message) {
    ads::vantaFailedToLoad(vantaAds, adUnitId, error, message, diag());
}

bool AdmobVantaAds_Multiple::IsAdsAccepted() {
    return ads::isAdsAccepted(world());
}

// This manager's consent records say "false".
void AdmobVantaAds_Multiple::AcceptCCPA() {
    ads::acceptCcpa(world(), "false");
}

void AdmobVantaAds_Multiple::AcceptGDPR() {
    ads::acceptGdpr(world(), "false");
}

void AdmobVantaAds_Multiple::LoadScene(engine::Value scene) {
    ads::loadScene(world(), scene, typeName());
}

// Counts exact matches in calls. With CallAdmobBanner, HideBannerAdAdmob, CallAdmobBanner
// recorded, asking for "CallAdmobBanner" gives 2. An operation that does not record itself, such
// as CallAdmobInterstitial, gives 0.
int AdmobVantaAds_Multiple::callCount(const std::string& operation) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

// ---- Banners ----------------------------------------------------------------------------

void AdmobVantaAds_Multiple::CallAdmobBanner() {
    // Recorded before the internet check, so a call made offline is counted too.
    calls.emplace_back("CallAdmobBanner");
    if (!IsInternetAvailabel()) return;
    if (!isAdmobInitialized) InitializeAdmob();
    startRoutine("CheckingBannerLoaded");
}

void AdmobVantaAds_Multiple::RequestingBanner() {
    if (IsInternetAvailabel() && !admobAds.isBannersStillInitilizing) {
        startRoutine("SubscribeBannerDelay");
    }
}

engine::Routine AdmobVantaAds_Multiple::SubscribeBannerDelay() {
    return ads::subscribeBanners(*this, admobAds.bannerAds, admobAds.isBannersStillInitilizing,
                                 diag(), true, "Banneris of price {0} is already loaded ");
}

// Tries the banner units in list order, giving each two seconds to load, and stops at the first
// that has. With three units where only the second loads, unit 0 is asked and fails its check at 2
// s, unit 1 is asked and passes at 4 s, and unit 2 is never asked. A unit already loaded on entry
// is not asked again but still gets the wait.
engine::Routine AdmobVantaAds_Multiple::CheckingBannerLoaded() {
    auto& units = admobAds.bannerAds.bannerIds;
    bool iscalled = false;
    size_t i = 0;
    // Besides saving work, this keeps units.size() - 1 at the end from wrapping around on an empty
    // list.
    if (units.empty()) co_return;
    while (i < units.size()) {
        Dec_AdmobBannerIds& unit = units[i];
        // A unit whose subscription has not come yet, or whose view was destroyed.
        if (!unit.bannerView || unit.bannerView->destroyed()) co_return;
        if (!unit.bannerCallBacksHandler.isBannerLoaded) {
            unit.bannerView->loadAd(unit.request);
            iscalled = true;
        }
        co_await WaitForSecondsRealtime{2.0f};
        // The list may have changed during the wait, so the index is checked again and the unit is
        // looked up afresh; the reference taken before the wait is not used after it.
        if (i >= units.size()) co_return;
        BannerCallBacksHandler& h = units[i].bannerCallBacksHandler;
        if (h.isBannerLoaded) {
            h.isBannerLoaded = false;  // the load is consumed
            diag()(std::to_string(i) + "Banner Called as " + boolText(iscalled) +
                   " at :" + enumName(units[i].adPriceType));
            break;
        }
        diag()(std::to_string(i) +
               " / Banner available checking next :" + boolText(h.isBannerLoaded));
        ++i;
    }
    // When no unit loaded, i has run one past the end, so it is clamped for the report: with three
    // units, i is 3 and last becomes 2. After a break at unit 1, last stays 1.
    const size_t last = std::min(i, units.size() - 1);
    diag()(ads::format("Banner load Call {0} checking at {1} resulted as :{2}",
                       {boolText(iscalled), std::to_string(last),
                        boolText(units[last].bannerCallBacksHandler.isBannerOpened)}));
}

void AdmobVantaAds_Multiple::HideBannerAdAdmob() {
    calls.emplace_back("HideBannerAdAdmob");
    // onDisable calls hideBanners directly, so only requests through this operation add to the
    // recorded calls.
    hideBanners();
}

// Hides every open banner but keeps its view, so CheckingBannerLoaded can load into the same view
// later. Units without a view or not marked open are passed over.
void AdmobVantaAds_Multiple::hideBanners() {
    auto& units = admobAds.bannerAds.bannerIds;
    for (size_t i = 0; i < units.size(); ++i) {
        Dec_AdmobBannerIds& unit = units[i];
        if (!unit.bannerView || !unit.bannerCallBacksHandler.isBannerOpened) continue;
        unit.bannerCallBacksHandler.isBannerOpened = false;
        unit.bannerView->hide();
        diag()("Banner ad detroying at :" + std::to_string(i) + " / " + enumName(unit.adPriceType));
    }
}

// Destroys at most one banner per call, the first one marked open. With units 1 and 2 open, the
// first call takes unit 1 and a second call takes unit 2. A banner hidden earlier is no longer
// marked open, so it is skipped.
void AdmobVantaAds_Multiple::DestroyBannerAdAdmob() {
    auto& units = admobAds.bannerAds.bannerIds;
    for (size_t i = 0; i < units.size(); ++i) {
        Dec_AdmobBannerIds& unit = units[i];
        if (!unit.bannerView || !unit.bannerCallBacksHandler.isBannerOpened) continue;
        unit.bannerCallBacksHandler.isBannerOpened = false;
        unit.bannerView->destroy();
        // A released view is never used again: the unit waits for a new subscription.
        unit.bannerView.reset();
        diag()("Banner ad detroying at :" + std::to_string(i) + " / " + enumName(unit.adPriceType));
        return;
    }
}

// ---- Interstitials ----------------------------------------------------------------------

void AdmobVantaAds_Multiple::CallAdmob_Vanta_Interstitial() {
    calls.emplace_back("CallAdmob_Vanta_Interstitial");
    if (!isAdmobInitialized) InitializeAdmob();
    if (!vantaInitialized()) InitializeVanta();
    if (isAdmobInterstitialAvailable()) {
        CallAdmobInterstitial();
        RequestingAdmobInterstitial();
    } else {
        CallVantaInterstitial();
    }
}

// The same choice with Vanta first, decided by its loaded flag alone. Admob is the last resort
// here: if it has nothing to show either, the call ends with a new request and no ad.
void AdmobVantaAds_Multiple::CallVanta_Admob_Interstitial() {
    if (!vantaInitialized()) InitializeVanta();
    if (!isAdmobInitialized) InitializeAdmob();
    if (vantaAds.vantaInterstialLoaded) {
        CallVantaInterstitial();
    } else {
        CallAdmobInterstitial();
        RequestingAdmobInterstitial();
    }
}

void AdmobVantaAds_Multiple::CallAdmobInterstitial() {
    if (!ads::readyForAdmob(world(), diag(), isAdmobInitialized, [this] { InitializeAdmob(); })) {
        return;
    }
    diag()("Calling interstitial...");
    startRoutine("CheckingAdmobInterstitial");
}

// Shows the first unit in list order that is both marked loaded and confirmed by the ad object
// itself. An unmarked unit costs one frame before the next is tried; a marked one whose ad is
// absent or not ready is passed in the same frame. If unit 0 is unmarked and unit 1 is ready, unit
// 1 is shown one frame after the walk began.
engine::Routine AdmobVantaAds_Multiple::CheckingAdmobInterstitial() {
    auto& units = admobAds.interStitialAds.interstitialIds;
    for (size_t i = 0; i < units.size();) {
        Dec_AdmobInterstialIds& unit = units[i];
        if (!unit.interstialCallBacksHandler.isInterstitialLoaded) {
            diag()(std::to_string(i) + "interStitialAds ad checking next :");
            co_await engine::nextFrame;
            ++i;
        } else if (unit.interstitial && unit.interstitial->isLoaded()) {
            unit.interstitial->show();
            // Clearing the mark keeps the next walk from choosing an ad that has already been
            // shown.
            unit.interstialCallBacksHandler.isInterstitialLoaded = false;
            diag()(std::to_string(i) +
                   "interStitialAds displaying as :" + enumName(unit.adPriceType));
            RequestingAdmobInterstitial();
            break;
        } else {
            ++i;
        }
    }
    // Reached whether or not an ad was shown, so a walk that found nothing still asks for new ads.
    RequestingAdmobInterstitial();
}

// Several paths ask for interstitials in quick succession. While isInterstitiaStillInitilizing is
// set, further requests start no second pass over the list.
void AdmobVantaAds_Multiple::RequestingAdmobInterstitial() {
    if (IsInternetAvailabel() && !admobAds.isInterstitiaStillInitilizing) {
        startRoutine("SubscribeAdmobInterstitialDelay");
    }
}

engine::Routine AdmobVantaAds_Multiple::SubscribeAdmobInterstitialDelay() {
    return ads::subscribeInterstitials(
        *this, admobAds.interStitialAds, admobAds.isInterstitiaStillInitilizing, diag(),
        "interStitialAds of price {0} is already loaded oniteration : {1} ");
}

bool AdmobVantaAds_Multiple::isAdmobInterstitialAvailable() {
    return ads::interstitialAvailable(admobAds.interStitialAds);
}

void AdmobVantaAds_Multiple::CallVantaInterstitial() {
    if (!IsInternetAvailabel()) return;
    if (vantaAds.vantaInterstialLoaded) {
        diag()("Interstitial ad function is called");
        // Cleared before the show, so a second call that comes before the next load has reported
        // cannot show the same ad twice; it only asks for another load.
        vantaAds.vantaInterstialLoaded = false;
        vanta::Advertisement::show(world(), vantaAds._interstitialIdVanta,
                                   engine::ListenerRef<vanta::ShowListener>::of(*this));
    } else {
        vantaAds.vantaInterstialLoaded = false;
    }
    LoadVantaInterstitial();
}

// ---- Rewarded videos ----------------------------------------------------------------------

void AdmobVantaAds_Multiple::CallAdmob_Vanta_RewardeVideo() {
    calls.emplace_back("CallAdmob_Vanta_RewardeVideo");
    if (!isAdmobInitialized) InitializeAdmob();
    if (!vantaInitialized()) InitializeVanta();
    if (isAdmobRewardedVideoAvailable()) {
        CallAdmobRewardedVideo();
    } else {
        CallVantaRewrdedVideo();
    }
}

void AdmobVantaAds_Multiple::CallVanta_Admob_RewardeVideo() {
    calls.emplace_back("CallVanta_Admob_RewardeVideo");
    if (!vantaInitialized()) InitializeVanta();
    if (!isAdmobInitialized) InitializeAdmob();
    if (vantaAds.vantaRewardedLoaded) {
        CallVantaRewrdedVideo();
    } else {
        CallAdmobRewardedVideo();
    }
}

bool AdmobVantaAds_Multiple::isAdmob_Vanta_RewardedVideoAvailable() {
    return isAdmobRewardedVideoAvailable() || vantaAds.vantaRewardedLoaded;
}

// Gives the same answer as isAdmob_Vanta_RewardedVideoAvailable; only the order of the two checks
// differs.
bool AdmobVantaAds_Multiple::isVanta_Admob_RewardedVideoAvailable() {
    return vantaAds.vantaRewardedLoaded || isAdmobRewardedVideoAvailable();
}

bool AdmobVantaAds_Multiple::isAdmobRewardedVideoAvailable() {
    return ads::rewardedAvailable(admobAds.rewardedVideoAds);
}

void AdmobVantaAds_Multiple::RequestingAdmobRewarded() {
    if (!IsInternetAvailabel() || admobAds.isRewardedStillInitilizing) return;
    // Initialising also schedules a later call back into this method. That call finds
    // isAdmobInitialized already true, so it does not initialise again.
    if (!isAdmobInitialized) InitializeAdmob();
    startRoutine("SubscribeAdmobRewardedDelay");
}

engine::Routine AdmobVantaAds_Multiple::SubscribeAdmobRewardedDelay() {
    // The last callable is the Admob path to the reward: it leads through
    // HandleRewardBasedVideoRewarded to RewardedSuccessMethod.
    return ads::subscribeRewarded(*this, admobAds.rewardedVideoAds,
                                  admobAds.isRewardedStillInitilizing, diag(),
                                  "RewardedAdLoaded of price {0} is already loaded ",
                                  [this] { HandleRewardBasedVideoRewarded(); });
}

void AdmobVantaAds_Multiple::CallAdmobRewardedVideo() {
    if (ads::readyForAdmob(world(), diag(), isAdmobInitialized, [this] { InitializeAdmob(); })) {
        startRoutine("CheckingAdmobRewarded");
    }
}

engine::Routine AdmobVantaAds_Multiple::CheckingAdmobRewarded() {
    return ads::checkRewarded(admobAds.rewardedVideoAds, diag(),
                              [this] { RequestingAdmobRewarded(); });
}

void AdmobVantaAds_Multiple::CallVantaRewrdedVideo() {
    if (!IsInternetAvailabel()) return;
    if (vantaAds.vantaRewardedLoaded) {
        diag()(" vanta RewardedVideo ad function is called");
        vantaAds.vantaRewardedLoaded = false;
        vanta::Advertisement::show(world(), vantaAds._rewardedIdVanta,
                                   engine::ListenerRef<vanta::ShowListener>::of(*this));
    } else {
        vantaAds.vantaRewardedLoaded = false;
    }
    LoadVantaRewrdedVideo();
}

void AdmobVantaAds_Multiple::HandleRewardBasedVideoRewarded() {
    diag()("Reward added successfully of Revide player  ", true);
    RewardedSuccessMethod();
}

// The single place where rewardedSuccess is run, for Admob and Vanta alike. The game has to set
// the action before the video is earned, since nothing about the reward is passed in here.
void AdmobVantaAds_Multiple::RewardedSuccessMethod() {
    rewardedSuccess.run(typeName());
    diag()("success method called multiple :" + rewardedSuccess.text());
}

void AdmobVantaAds_Multiple::OnVantaAdsShowStart(std::string adUnitId) {
    // Opens a new show for OnVantaAdsShowComplete, which accepts one notice per start. Without
    // this reset, only the first Vanta video of the session could be rewarded.
    completeCalledOnetime = false;
    diag()(adUnitId + " ad showstart");
}

void AdmobVantaAds_Multiple::OnVantaAdsShowClick(std::string adUnitId) {
    diag()(adUnitId + " ad show clicked");
}

void AdmobVantaAds_Multiple::OnVantaAdsShowFailure(std::string adUnitId, vanta::ShowError error,
                                                   std::string message) {
    // No reload is needed here, because the Vanta show methods ask for the next ad straight after
    // calling show.
    ads::vantaShowFailed(diag(), adUnitId, error, message);
}

void AdmobVantaAds_Multiple::OnVantaAdsShowComplete(std::string placementId,
                                                    vanta::CompletionState state) {
    diag()("returning here complete");
    // Only the first notice after a start counts, whatever its state. Start, Completed, Completed
    // runs the reward once; if the first notice has another state, a later Completed for the same
    // show grants nothing.
    if (completeCalledOnetime) return;
    completeCalledOnetime = true;
    if (state != vanta::CompletionState::Completed) return;
    // A finished interstitial reaches this listener as well, so the placement id decides: only the
    // rewarded unit runs the reward action.
    if (placementId == vantaAds._rewardedIdVanta) {
        diag()("Vanta Ads Rewarded Ad Completed , Grant reward here");
        RewardedSuccessMethod();
    } else if (placementId == vantaAds._interstitialIdVanta) {
        diag()("Vanta Ads Interstitial Ad Completed in reward");
    }
}

// The reward amount is ignored, and rewardedSuccess is not run from here.
void AdmobVantaAds_Multiple::CallAdmob_Vanta_BothRewadCallBack(int, bool vantaRewarded) {
    ads::bothRewardedCallBack(diag(), typeName(), vantaRewarded);
}

namespace ads {
namespace {

// Looks the manager up anew on each call and keeps no pointer afterwards, so a manager that is
// replaced or gone is noticed at the next call. The operation name serves only the debug line.
template <class Fn>
void withManager(const char* operation, Fn&& fn) {
    if (AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get()) {
        fn(*manager);
    } else {
        engine::log::debug("AdmobVantaAds_Multiple",
                           std::string("no ad manager registered; ") + operation + " skipped");
    }
}

}  // namespace

void callBanner() {
    withManager("CallAdmobBanner", [](auto& m) { m.CallAdmobBanner(); });
}
void hideBanner() {
    withManager("HideBannerAdAdmob", [](auto& m) { m.HideBannerAdAdmob(); });
}
void callInterstitial() {
    // Game code gets the Admob-first order here, with Vanta as the fallback.
    withManager("CallAdmob_Vanta_Interstitial", [](auto& m) { m.CallAdmob_Vanta_Interstitial(); });
}

}  // namespace ads
}  // namespace game
