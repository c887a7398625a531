/*
 * Carries out the steps the ad classes have in common, with all lasting state kept in the id
 * records and flags the caller passes in. A subscription pass walks a unit list with pauses, gives
 * each unit an ad object and ties its events to the unit's handler; the availability checks and
 * checkRewarded later read the flags in those handlers. On the Vanta side, initializeVanta fills
 * the working ids and asks for the first loads, and vantaLoaded and vantaFailedToLoad match the
 * answers against those ids. Routines hold references to the caller's records, so the records must
 * outlive them.
 */
#include "game/ads/AdManagerSupport.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetworkSimulator.h"

namespace game::ads {

using engine::WaitForSecondsRealtime;

// Works through the values in order and replaces every occurrence of each slot. With "{0} at {1}"
// and the values "High" and "2", the first turn gives "High at {1}" and the second "High at 2". A
// slot without a value stays in the text as it is.
std::string format(std::string_view text, std::initializer_list<std::string> values) {
    std::string out(text);
    int i = 0;
    for (const std::string& value : values) {
        const std::string slot = "{" + std::to_string(i++) + "}";
        // The search goes on behind the inserted value, so a value that itself contains its own
        // slot cannot make the loop endless.
        for (size_t at = out.find(slot); at != std::string::npos;
             at = out.find(slot, at + value.size())) {
            out.replace(at, slot.size(), value);
        }
    }
    return out;
}

bool networkReachable(engine::World& world) {
    const engine::AdNetworkSimulator* network = engine::AdNetworkSimulator::current(world);
    // A world that has no network object counts as offline.
    return network && network->reachable;
}

bool isAdsAccepted(engine::World& world) {
    // A preference that was never written reads as 0, which means not accepted.
    return world.prefs().getInt(keys::kAdsAccept, 0) > 0;
}

void setAdsAccepted(engine::World& world) {
    world.prefs().setInt(keys::kAdsAccept, 1);
}

void sendConsent(engine::World& world, const char* category, const char* value) {
    engine::vanta::MetaData record(category);
    record.set("consent", value);
    engine::vanta::Advertisement::setMetaData(world, record);
}

void acceptCcpa(engine::World& world, const char* value) {
    setAdsAccepted(world);
    sendConsent(world, "privacy", value);
}

void acceptGdpr(engine::World& world, const char* value) {
    sendConsent(world, "gdpr", value);
    setAdsAccepted(world);
    // The same value goes out under both categories. This step records the acceptance a second
    // time, which changes nothing because it writes the same 1.
    acceptCcpa(world, value);
}

void loadScene(engine::World& world, const engine::Value& scene, std::string_view who) {
    // The kind of value decides how the scene is found: an int is a build index and a string is a
    // name. Nothing is converted, so the string "2" is looked up as a name, and a value of another
    // kind only logs an error.
    if (const auto* index = std::get_if<int>(&scene)) {
        world.scenes().load(*index);
    } else if (const auto* name = std::get_if<std::string>(&scene)) {
        world.scenes().load(*name);
    } else {
        engine::log::error(who, "LoadScene takes a scene name or a build index");
    }
}

// ---- Subscription passes -----------------------------------------------------------------

namespace {

// The handler of unit `i` of `units`, if the list still has one there.
template <class Unit, class Handler>
Handler* handlerAt(std::vector<Unit>& units, size_t i, Handler Unit::*handler) {
    // The pointer leads into the vector, so use it at once and do not keep it: a change to the
    // list can move or remove the unit.
    return i < units.size() ? &(units[i].*handler) : nullptr;
}

// Attaches `method` of unit i's handler to `event` under `name`.
template <class Unit, class Handler, class... Args>
void attach(engine::AdEvent<Args...>& event, engine::Component& owner, std::string name,
            std::vector<Unit>& units, size_t i, Handler Unit::*handler,
            void (Handler::*method)(engine::World&, Args...)) {
    // The callback keeps the index and not a pointer to the handler, so it still finds the unit
    // after the vector has moved its elements. The owner and the list are held by reference and
    // must live as long as the event can fire.
    event.add(owner, std::move(name), [&owner, &units, i, handler, method](Args... args) {
        // An event for an index past the end of a shortened list is ignored.
        if (Handler* h = handlerAt(units, i, handler)) (h->*method)(owner.world(), args...);
    });
}

// Waits `delay`, then for each unit not skipped sets it up and waits `delay` again; `running`
// is set while it runs.
template <class Unit>
engine::Routine pacedPass(std::vector<Unit>& units, const float& delay, bool& running,
                          std::function<bool(size_t)> skip, std::function<void(size_t)> setUp) {
    // The list, the delay and the flag are references that must outlive the routine, while skip
    // and setUp are copies that live in it. Skipped units cost no wait: with a delay of 0.5 and
    // three units of which one is skipped, the pass waits 0.5 at the start and 0.5 after each of
    // the two others, 1.5 seconds in all. An empty list still waits once.
    running = true;
    co_await WaitForSecondsRealtime{delay};
    for (size_t i = 0; i < units.size(); ++i) {
        // This is asked when the unit's turn comes, so a unit that got its ad during the earlier
        // waits is left alone.
        if (skip(i)) continue;
        setUp(i);
        co_await WaitForSecondsRealtime{delay};
    }
    running = false;
}

}  // namespace

engine::Routine subscribeBanners(engine::Component& owner, AdmobBannerIds& ids, bool& running,
                                 AdDiagnostics diag, bool skipOpened, std::string skippedText) {
    auto& units = ids.bannerIds;
    // This function returns before the pass has finished, so the lambda takes its own copies of
    // the text and of diag. The copy of diag still refers to the owner's flag, so switching that
    // flag during the pass takes effect.
    auto skip = [&units, diag, skipOpened, skippedText](size_t i) {
        const BannerCallBacksHandler& h = units[i].bannerCallBacksHandler;
        // A loaded banner is skipped in either mode. One that is open but not marked as loaded is
        // skipped only with skipOpened; without it, the unit gets a new view.
        if (!h.isBannerLoaded && !(skipOpened && h.isBannerOpened)) return false;
        diag(format(skippedText, {enumName(units[i].adPriceType)}));
        return true;
    };
    auto setUp = [&owner, &units](size_t i) {
        Dec_AdmobBannerIds& unit = units[i];
        auto view = engine::admob::BannerView::create(owner.world(), trimmedId(unit.bannerId),
                                                      engine::admob::AdSize::standardBanner(),
                                                      unit.adPosition);
        using H = BannerCallBacksHandler;
        constexpr auto handler = &Dec_AdmobBannerIds::bannerCallBacksHandler;
        attach(view->onAdLoaded, owner, "HandleOnAdLoaded", units, i, handler,
               &H::HandleOnAdLoaded);
        attach(view->onAdFailedToLoad, owner, "HandleOnAdFailedToLoad", units, i, handler,
               &H::HandleOnAdFailedToLoad);
        attach(view->onAdOpening, owner, "HandleOnAdOpened", units, i, handler,
               &H::HandleOnAdOpened);
        attach(view->onAdClosed, owner, "HandleOnAdClosed", units, i, handler,
               &H::HandleOnAdClosed);
        attach(view->onAdLeavingApplication, owner, "HandleOnAdLeavingApplication", units, i,
               handler, &H::HandleOnAdLeavingApplication);
        // The finished view takes the place of the unit's former one, with a fresh request beside
        // it. Nothing is loaded here, so the load is a separate step that needs both.
        unit.bannerView = std::move(view);
        unit.request = engine::admob::AdRequest{};
    };
    return pacedPass(units, ids.initDelay, running, skip, setUp);
}

engine::Routine subscribeInterstitials(engine::Component& owner, AdmobInterstialIds& ids,
                                       bool& running, AdDiagnostics diag, std::string skippedText) {
    auto& units = ids.interstitialIds;
    auto skip = [&units, diag, skippedText](size_t i) {
        // Only the handler's flag is asked here, while interstitialAvailable also asks the ad
        // object itself.
        if (!units[i].interstialCallBacksHandler.isInterstitialLoaded) return false;
        diag(format(skippedText, {enumName(units[i].adPriceType), std::to_string(i)}));
        return true;
    };
    auto setUp = [&owner, &units](size_t i) {
        Dec_AdmobInterstialIds& unit = units[i];
        auto ad =
            engine::admob::InterstitialAd::create(owner.world(), trimmedId(unit.interstialId));
        using H = InterstialCallBacksHandler;
        constexpr auto handler = &Dec_AdmobInterstialIds::interstialCallBacksHandler;
        attach(ad->onAdLoaded, owner, "HandleOnInterstitialLoaded", units, i, handler,
               &H::HandleOnInterstitialLoaded);
        attach(ad->onAdFailedToLoad, owner, "HandleOnInterstitialFailedToLoad", units, i, handler,
               &H::HandleOnInterstitialFailedToLoad);
        attach(ad->onAdOpening, owner, "HandleOnInterstitialOpened", units, i, handler,
               &H::HandleOnInterstitialOpened);
        attach(ad->onAdClosed, owner, "HandleOnInterstitialClosed", units, i, handler,
               &H::HandleOnInterstitialClosed);
        attach(ad->onAdLeavingApplication, owner, "HandleOnInterstitialLeftApplication", units, i,
               handler, &H::HandleOnInterstitialLeftApplication);
        unit.interstitial = ad;
        // The load comes last, after the handlers are attached and the object is stored, so that
        // even an immediate answer finds both in place.
        ad->loadAd(engine::admob::AdRequest{});
    };
    return pacedPass(units, ids.initDelay, running, skip, setUp);
}

engine::Routine subscribeRewarded(engine::Component& owner, AdmobRewardedIds& ids, bool& running,
                                  AdDiagnostics diag, std::string skippedText,
                                  std::function<void()> onRewarded) {
    auto& units = ids.rewardedIds;
    auto skip = [&units, diag, skippedText](size_t i) {
        if (!units[i].rewardedCallBacksHandler.isRewardedAdLoaded) return false;
        diag(format(skippedText, {enumName(units[i].adPriceType)}));
        return true;
    };
    auto setUp = [&owner, &units, onRewarded](size_t i) {
        Dec_AdmobRewardedIds& unit = units[i];
        // All units share this one video object, so they differ only in the handler attached and
        // in the id passed to loadAd. Anything that acts on the video through one unit acts on it
        // for the others too.
        auto video = engine::admob::RewardBasedVideoAd::instance(owner.world());
        using H = RewardedCallBacksHandler;
        constexpr auto handler = &Dec_AdmobRewardedIds::rewardedCallBacksHandler;
        attach(video->onAdLoaded, owner, "HandleRewardBasedVideoLoaded", units, i, handler,
               &H::HandleRewardBasedVideoLoaded);
        attach(video->onAdFailedToLoad, owner, "HandleRewardBasedVideoFailedToLoad", units, i,
               handler, &H::HandleRewardBasedVideoFailedToLoad);
        attach(video->onAdOpening, owner, "HandleRewardBasedVideoOpened", units, i, handler,
               &H::HandleRewardBasedVideoOpened);
        attach(video->onAdStarted, owner, "HandleRewardBasedVideoStarted", units, i, handler,
               &H::HandleRewardBasedVideoStarted);
        attach(video->onAdClosed, owner, "HandleRewardBasedVideoClosed", units, i, handler,
               &H::HandleRewardBasedVideoClosed);
        attach(video->onAdLeavingApplication, owner, "HandleRewardBasedVideoLeftApplication", units,
               i, handler, &H::HandleRewardBasedVideoLeftApplication);
        // The reward's own contents are not used; what the player gets is decided by onRewarded
        // alone.
        video->onAdRewarded.add(owner, "HandleRewardBasedVideoRewarded",
                                [onRewarded](const engine::admob::Reward&) { onRewarded(); });
        unit.rewardBasedVideo = video;
        video->loadAd(engine::admob::AdRequest{}, trimmedId(unit.rewardedId));
    };
    return pacedPass(units, ids.initDelay, running, skip, setUp);
}

bool interstitialAvailable(const AdmobInterstialIds& ids) {
    for (const Dec_AdmobInterstialIds& unit : ids.interstitialIds) {
        // The handler's flag and the ad object must agree. The flag alone is not enough, since it
        // is only what the events last reported, and the object is tested for null before it is
        // asked.
        if (unit.interstialCallBacksHandler.isInterstitialLoaded && unit.interstitial &&
            unit.interstitial->isLoaded()) {
            return true;
        }
    }
    return false;
}

bool rewardedAvailable(const AdmobRewardedIds& ids) {
    for (const Dec_AdmobRewardedIds& unit : ids.rewardedIds) {
        // As the video is shared, isLoaded gives the same answer for every unit that holds it; the
        // handler's flag is what tells the units apart.
        if (unit.rewardedCallBacksHandler.isRewardedAdLoaded && unit.rewardBasedVideo &&
            unit.rewardBasedVideo->isLoaded()) {
            return true;
        }
    }
    return false;
}

bool readyForAdmob(engine::World& world, const AdDiagnostics& diag, bool initialized,
                   const std::function<void()>& initialize) {
    // The network is tested first, so initialize is never called while offline. A true result says
    // only that a show call may go on, not that an ad is loaded.
    if (!networkReachable(world)) {
        diag("Returning due to less requireent");
        return false;
    }
    if (!initialized) initialize();
    return true;
}

void admobOnlyStep(engine::World& world, const AdDiagnostics& diag, InitializeAdSOn option,
                   InitializeAdSOn step, const std::function<void()>& initialize) {
    if (!networkReachable(world)) {
        diag.always("Internet not Available. Please Connect to Internet", true);
        return;
    }
    // The caller names the moment it is at, and only the matching option acts: FirstFrame does
    // nothing at the Enabled step and initialises at the FirstFrame step.
    if (option == step) initialize();
    if (step == InitializeAdSOn::FirstFrame) diag("Admob Init Called at :" + enumName(option));
}

engine::Routine checkRewarded(AdmobRewardedIds& ids, AdDiagnostics diag,
                              std::function<void()> requestAgain) {
    // The loop has no increment of its own because the branches advance differently. If unit 0 is
    // not flagged, unit 1 is flagged but its video is not loaded, and unit 2 is ready, then unit 2
    // is shown after one frame. With an empty list, requestAgain is called at once.
    for (size_t i = 0; i < ids.rewardedIds.size();) {
        Dec_AdmobRewardedIds& unit = ids.rewardedIds[i];
        if (!unit.rewardedCallBacksHandler.isRewardedAdLoaded) {
            diag(std::to_string(i) + " Rewarded ad checking next :");
            // The list may change during this frame, so the unit reference is not used after it;
            // the next turn tests the index against the current size and fetches the unit anew.
            co_await engine::nextFrame;
            ++i;
        } else if (unit.rewardBasedVideo && unit.rewardBasedVideo->isLoaded()) {
            unit.rewardBasedVideo->show();
            // Showing uses the ad up, so the flag is cleared at once and the next check does not
            // pick this unit again before a new load is reported.
            unit.rewardedCallBacksHandler.isRewardedAdLoaded = false;
            diag(std::to_string(i) + " Rewarded loaded as :" + enumName(unit.adPriceType));
            co_return;
        } else {
            ++i;
        }
    }
    requestAgain();
}

// ---- Vanta ---------------------------------------------------------------------------------

void initVantaIds(VantaAdsIds& ids) {
    // The load and failure listeners compare against these working copies, so they have to be
    // filled before the first answer arrives.
    ids._interstitialIdVanta = ids.vantaInterstitial_Id_Android;
    ids._rewardedIdVanta = ids.vantaRewarded_Id_Android;
}

void initializeVanta(engine::World& world, VantaAdsIds& ids, const AdDiagnostics& diag,
                     engine::ListenerRef<engine::vanta::InitializationListener> listener,
                     bool loadWhileLoading, const std::function<void()>& callLoadAdsVanta) {
    namespace vanta = engine::vanta;
    if (!vanta::Advertisement::isSupported(world)) {
        diag("Vanta Ads is not supported on the current runtime platform.", true);
        return;
    }
    // This stands before the initialised test on purpose: when the network was already started
    // elsewhere, this record still needs its working ids.
    initVantaIds(ids);
    if (vanta::Advertisement::isInitialized(world)) {
        diag("Vanta Ads is already initialized.");
        return;
    }
    vanta::Advertisement::initialize(world, ids.vantaGameId, ids.useVantaAdsTestMode, listener);
    // The loads are requested here without waiting for the listener's answer. With
    // loadWhileLoading false, a load routine that is still running keeps a second one from being
    // started.
    if (loadWhileLoading || !ids.isVantaAdsStillLoading) callLoadAdsVanta();
    diag("Vanta Ads : " + ids.vantaGameId + " initializing ...");
}

void loadVanta(engine::World& world, const std::string& placementId, bool loaded,
               const AdDiagnostics& diag,
               engine::ListenerRef<engine::vanta::LoadListener> listener) {
    // The caller passes the flag for the placement's kind. Once that flag is cleared, the next
    // call loads again.
    if (loaded) return;
    engine::vanta::Advertisement::load(world, placementId, listener);
    diag("Loading Ad: " + placementId);
}

void vantaLoaded(VantaAdsIds& ids, const std::string& adUnitId, const AdDiagnostics& diag,
                 bool rewardedShowsInterstitialId) {
    // The working id only has to occur somewhere in the reported id: "Rewarded_Android" is found
    // in "Rewarded_Android_2", but not in "Rewarded". The two tests are independent, so an id that
    // contains both working ids marks both kinds.
    if (adUnitId.find(ids._rewardedIdVanta) != std::string::npos) {
        ids.vantaRewardedLoaded = true;
        diag("vantaRewardedLoaded : " + boolText(true) + " With Id :" +
             (rewardedShowsInterstitialId ? ids._interstitialIdVanta : ids._rewardedIdVanta));
    }
    if (adUnitId.find(ids._interstitialIdVanta) != std::string::npos) {
        ids.vantaInterstialLoaded = true;
        diag("vantaInterstialLoaded : " + boolText(true) + " With Id :" + ids._interstitialIdVanta);
    }
}

void vantaFailedToLoad(VantaAdsIds& ids, const std::string& adUnitId,
                       engine::vanta::LoadError error, const std::string& message,
                       const AdDiagnostics& diag) {
    if (adUnitId.find(ids._rewardedIdVanta) != std::string::npos) {
        // Clearing the flag makes the kind count as not loaded, so that loadVanta no longer turns
        // down a request that passes this flag.
        ids.vantaRewardedLoaded = false;
        diag("Vanta Ads Rewarded failed");
    }
    if (adUnitId.find(ids._interstitialIdVanta) != std::string::npos) {
        ids.vantaInterstialLoaded = false;
        diag("Vanta Ads Interstitial failed");
    }
    // This is shown even when the id matched neither kind, so a failure of an unknown placement is
    // still reported.
    diag("Error loading Ad Unit: " + adUnitId + " - " +
         std::string(engine::vanta::errorName(error)) + " - " + message);
}

void vantaInitFailed(const AdDiagnostics& diag, const VantaAdsIds& ids,
                     engine::vanta::InitializationError error, const std::string& message) {
    diag("Vanta Ads " + ids.vantaGameId + " Initialization Failed : " +
         std::string(engine::vanta::errorName(error)) + " - " + message + " ");
}

void vantaShowFailed(const AdDiagnostics& diag, const std::string& adUnitId,
                     engine::vanta::ShowError error, const std::string& message) {
    diag("Error showing Ad Unit " + adUnitId + ": " + std::string(engine::vanta::errorName(error)) +
         " - " + message);
}

void bothRewardedCallBack(const AdDiagnostics& diag, std::string_view tag, bool vantaRewarded) {
    diag("both rewarded function is called, true");
    engine::log::info(tag, vantaRewarded ? "Vanta reward give here" : "Admob reward give here");
}

engine::Routine loadVantaAdsDelay(VantaAdsIds& ids, std::function<void()> loadInterstitial,
                                  std::function<void()> loadRewarded) {
    // The flag covers both waits, about two seconds, and is what initializeVanta tests. The
    // functions are taken by value because they are called long after the starting call has
    // returned.
    ids.isVantaAdsStillLoading = true;
    co_await WaitForSecondsRealtime{1};
    loadInterstitial();
    co_await WaitForSecondsRealtime{1};
    loadRewarded();
    ids.isVantaAdsStillLoading = false;
}

void callLoadAdsVanta(engine::Component& owner, VantaAdsIds& ids,
                      std::function<void()> loadInterstitial, std::function<void()> loadRewarded) {
    if (owner.gameObject().activeInHierarchy()) {
        // The routine is started by name, so the owner's class must offer one called
        // "LoadVantaAdsDelay". The two functions passed in are used only on the direct path below.
        owner.startRoutine("LoadVantaAdsDelay");
        return;
    }
    // The flag is set here as well, so that code called from within the two loads sees the same
    // state as during the routine.
    ids.isVantaAdsStillLoading = true;
    loadInterstitial();
    loadRewarded();
    ids.isVantaAdsStillLoading = false;
}

}  // namespace game::ads
