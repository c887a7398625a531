/*
 * Turns advert calls into records on the world's ad network simulator and answers that come back
 * through its schedule. A load notes the request, settles at once whether it will fail, and queues
 * a callback that records the outcome and raises the matching event. Loads fail until initialize()
 * has been called. The objects made through create() queue callbacks with a weak pointer to
 * themselves, so letting one go silences it, while the shared rewarded video stays alive in the
 * world. Interstitials, rewarded videos and rewarded interstitials compete for the one full-screen
 * place, which showFailure() checks before each show.
 */
#include "platform/sdk/Admob.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetworkSimulator.h"

namespace engine::admob {
namespace {

constexpr const char* kNetwork = "admob";

// Builds the label that goes with a raised event and opens some log lines: kind "banner", event
// "loaded" and id "u1" give "admob banner loaded u1".
std::string describe(std::string_view kind, std::string_view event, std::string_view id) {
    return std::string(kNetwork) + " " + std::string(kind) + " " + std::string(event) + " " +
           std::string(id);
}

// Why a load asked for now fails, or nothing when it fills.
std::optional<std::string> loadFailure(const AdNetworkSimulator& network, std::string_view id) {
    // Comes ahead of the network's own reasons, so before initialisation this text is reported
    // whatever else would fail the load.
    if (!network.admobInitialized) return "Admob is not initialised";
    return network.loadFailure(id);
}

// Why a show asked for now fails, or nothing when the advert goes on screen.
std::optional<std::string> showFailure(const AdNetworkSimulator& network) {
    // The order decides the reason given: with an advert up and failShow set, the caller hears
    // about the advert on screen.
    if (network.fullScreenShown()) return "another advert is on screen";
    if (network.failShow) return "the network failed the show";
    return std::nullopt;
}

// Records the callback `event` of `kind` and raises it.
template <class... Args, class... Values>
void deliver(AdNetworkSimulator& network, std::string_view kind, std::string_view event,
             const std::string& id, const std::string& detail, const AdEvent<Args...>& e,
             Values&&... values) {
    // Recorded before raising, so the entry for this event stands ahead of whatever its handlers
    // cause to be recorded.
    network.record(kNetwork, kind, event, id, detail);
    e.raise(describe(kind, event, id), std::forward<Values>(values)...);
}

}  // namespace

std::string_view positionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, which lets compilers warn when a new position lacks a name.
    return "Bottom";
}

void initialize(World& world, Component& owner,
                std::function<void(const InitializationStatus&)> onComplete) {
    AdNetworkSimulator* simulator = AdNetworkSimulator::current(world);
    // Without a simulator the request is dropped and onComplete never runs, so callers can't count
    // on an answer.
    if (!simulator) return;
    AdNetworkSimulator& network = *simulator;
    network.record(kNetwork, "sdk", "init", "");
    // Set now and not in the completion, so a load made right after this call is not refused as
    // uninitialised. It is set even when the network is unreachable; only the status tells the two
    // apart.
    network.admobInitialized = true;
    // Taken at the time of the call: a change of reachable during the latency does not alter what
    // onComplete is told.
    InitializationStatus status{network.reachable,
                                network.reachable ? "" : "Network error: no connection"};
    network.schedule(network.loadLatency, [&network, owner = Ref<Component>(owner),
                                           onComplete = std::move(onComplete), status] {
        network.record(kNetwork, "sdk", "initialized", "", status.description);
        // The reference is tested when the answer arrives, since the component may have been
        // destroyed during the wait. The completion is recorded either way.
        if (!owner) {
            log::info(AdNetworkSimulator::kTag,
                      "admob initialization: the component that asked is gone; nothing run");
        } else if (onComplete) {
            onComplete(status);
        }
    });
}

// ---- Banner views ----------------------------------------------------------------------

BannerView::BannerView(World& world, std::string unitId, AdSize size, AdPosition position)
    : network_(AdNetworkSimulator::current(world)),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position),
      key_(network_ ? network_->newKey() : 0) {}

std::shared_ptr<BannerView> BannerView::create(World& world, std::string unitId, AdSize size,
                                               AdPosition position) {
    // The constructor is private, which rules out make_shared. self_ can only be set once a shared
    // pointer owns the view, and without it every load answer would find nothing to lock and be
    // dropped.
    std::shared_ptr<BannerView> view(new BannerView(world, std::move(unitId), size, position));
    view->self_ = view;
    // Without a simulator the caller still gets a view; its calls then do nothing.
    if (AdNetworkSimulator* network = view->network_.get()) {
        network->record(kNetwork, "banner", "create", view->unitId_,
                        std::string(positionName(position)));
    }
    return view;
}

// Takes the banner down when the last pointer goes, so a view dropped without destroy() leaves
// nothing on screen.
BannerView::~BannerView() {
    if (AdNetworkSimulator* network = network_.get()) network->removeFromScreen(key_);
}

// Gate at the head of the public calls that act on the network. A missing network is refused
// silently, a destroyed view with a warning naming the call.
bool BannerView::usable(std::string_view call) const {
    if (!network_) return false;
    if (destroyed_) {
        log::warn(AdNetworkSimulator::kTag,
                  "banner " + unitId_ + ": " + std::string(call) + " on a destroyed view; ignored");
        return false;
    }
    return true;
}

// Applies what an event changes in the view, then records and raises it through the AdEvent that
// fits its name. A name outside the four handled here does nothing.
void BannerView::deliver(std::string_view event, const std::string& detail) {
    AdNetworkSimulator& network = *network_;
    if (event == "loaded") {
        // Remembered so that show() can put the banner back after a hide without another load.
        hasAd_ = true;
        hidden_ = false;
        // The network keeps the handler made below. A shared pointer in it would hold the view
        // alive as long as the banner is up, and the destructor that takes the banner down would
        // not run.
        std::weak_ptr<BannerView> weak = self_;
        network.showBanner(key_, "banner " + unitId_, std::string(positionName(position_)),
                           network.nextCreative(), [weak] {
                               auto self = weak.lock();
                               if (!self || !self->network_) return;
                               // Opened and closed are queued as two entries, in that order,
                               // instead of being raised inside the network's call. Each locks the
                               // view again, as a handler of the first may drop it.
                               self->network_->schedule(0, [weak] {
                                   if (auto s = weak.lock()) s->deliver("opened");
                               });
                               self->network_->schedule(0, [weak] {
                                   if (auto s = weak.lock()) s->deliver("closed");
                               });
                           });
        // Raised after the banner is placed, so a handler that calls hide() or destroy() removes a
        // banner that is really there.
        admob::deliver(network, "banner", event, unitId_, detail, onAdLoaded);
    } else if (event == "failed") {
        // The reason goes in twice: once as the detail of the record, once as the argument the
        // handlers receive.
        admob::deliver(network, "banner", event, unitId_, detail, onAdFailedToLoad, detail);
    } else if (event == "opened") {
        admob::deliver(network, "banner", event, unitId_, detail, onAdOpening);
    } else if (event == "closed") {
        admob::deliver(network, "banner", event, unitId_, detail, onAdClosed);
    }
}

// The banner already on screen stays while the new load is pending, and a failed load leaves it
// and hasAd_ as they were.
void BannerView::loadAd(const AdRequest&) {
    if (!usable("load")) return;
    AdNetworkSimulator& network = *network_;
    network.record(kNetwork, "banner", "load", unitId_);
    // Settled now and only reported after the latency: a load made before initialize() still fails
    // if initialisation follows during the wait.
    const std::optional<std::string> failure = loadFailure(network, unitId_);
    // Numbers the loads so that only the latest answers. With loads 1 and 2 both pending load_ is
    // 2, so the callback holding 1 returns without an event and the one holding 2 delivers.
    const uint64_t load = ++load_;
    network.schedule(network.loadLatency, [weak = self_, load, failure] {
        auto self = weak.lock();
        if (!self || self->load_ != load || self->destroyed_ || !self->network_) return;
        if (failure) {
            self->deliver("failed", *failure);
        } else {
            self->deliver("loaded");
        }
    });
}

void BannerView::hide() {
    if (!usable("hide")) return;
    network_->record(kNetwork, "banner", "hide", unitId_);
    hidden_ = true;
    // hasAd_ is kept, so this only clears the screen and the loaded advert remains available to
    // show().
    network_->removeFromScreen(key_);
}

void BannerView::show() {
    if (!usable("show")) return;
    network_->record(kNetwork, "banner", "show", unitId_, hasAd_ ? "" : "nothing loaded");
    hidden_ = false;
    // With nothing loaded there is only the record; a load still pending places the banner itself
    // when it fills.
    if (hasAd_) {
        network_->showBanner(key_, "banner " + unitId_, std::string(positionName(position_)),
                             network_->nextCreative(), nullptr);
    }
}

void BannerView::destroy() {
    if (!usable("destroy")) return;
    network_->record(kNetwork, "banner", "destroy", unitId_);
    // Also voids a pending load, whose callback tests this flag. The record is written first, and
    // a second destroy() stops at usable() with a warning.
    destroyed_ = true;
    hasAd_ = false;
    network_->removeFromScreen(key_);
}

// ---- Interstitials ---------------------------------------------------------------------

InterstitialAd::InterstitialAd(World& world, std::string unitId)
    : network_(AdNetworkSimulator::current(world)), unitId_(std::move(unitId)) {}

// Nothing is taken off the screen here: an advert already open stays until the network closes it,
// and its closed event is dropped because the weak pointer no longer locks.
InterstitialAd::~InterstitialAd() = default;

std::shared_ptr<InterstitialAd> InterstitialAd::create(World& world, std::string unitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(world, std::move(unitId)));
    // Needed before any load or show, whose callbacks reach the ad through self_ alone.
    ad->self_ = ad;
    if (AdNetworkSimulator* network = ad->network_.get()) {
        network->record(kNetwork, "interstitial", "create", ad->unitId_);
    }
    return ad;
}

void InterstitialAd::loadAd(const AdRequest&) {
    if (!network_ || destroyed_) return;
    AdNetworkSimulator& network = *network_;
    network.record(kNetwork, "interstitial", "load", unitId_);
    const std::optional<std::string> failure = loadFailure(network, unitId_);
    const uint64_t load = ++load_;
    // An ad loaded earlier is given up as soon as the new load starts, so a show() during the
    // latency finds nothing loaded. A banner, by contrast, keeps its old advert.
    loaded_ = false;
    network.schedule(network.loadLatency, [weak = self_, load, failure] {
        auto self = weak.lock();
        if (!self || self->load_ != load || self->destroyed_ || !self->network_) return;
        AdNetworkSimulator& n = *self->network_;
        // Updated before the event is raised, so an onAdLoaded handler can call show() directly.
        self->loaded_ = !failure;
        if (failure) {
            deliver(n, "interstitial", "failed", self->unitId_, *failure, self->onAdFailedToLoad,
                    *failure);
        } else {
            deliver(n, "interstitial", "loaded", self->unitId_, "", self->onAdLoaded);
        }
    });
}

void InterstitialAd::show() {
    if (!network_ || destroyed_) return;
    AdNetworkSimulator& network = *network_;
    if (!loaded_) {
        network.record(kNetwork, "interstitial", "show", unitId_, "nothing loaded");
        return;
    }
    loaded_ = false;
    if (const auto failure = showFailure(network)) {
        network.record(kNetwork, "interstitial", "show", unitId_, *failure);
        return;
    }
    network.record(kNetwork, "interstitial", "show", unitId_);
    std::weak_ptr<InterstitialAd> weak = self_;
    AdNetworkSimulator::FullScreenAd ad;
    ad.label = "interstitial " + unitId_;
    ad.creative = network.nextCreative();
    // The flag for having run to the end is ignored, as an interstitial earns nothing. The event
    // is queued and not raised from inside the network's closing of the advert.
    ad.onClose = [&network, weak](bool) {
        network.schedule(0, [weak] {
            if (auto self = weak.lock(); self && self->network_) {
                deliver(*self->network_, "interstitial", "closed", self->unitId_, "",
                        self->onAdClosed);
            }
        });
    };
    network.openFullScreen(std::move(ad));
    // Queued after the advert is opened, so handlers run once show() has returned to its caller.
    network.schedule(0, [weak] {
        if (auto self = weak.lock(); self && self->network_) {
            deliver(*self->network_, "interstitial", "opened", self->unitId_, "",
                    self->onAdOpening);
        }
    });
}

// Bars further loads and shows and voids a pending load. An advert already open is left up, and
// its opened and closed events still arrive while the ad object lives.
void InterstitialAd::destroy() {
    if (!network_ || destroyed_) return;
    network_->record(kNetwork, "interstitial", "destroy", unitId_);
    destroyed_ = true;
    loaded_ = false;
}

// ---- The shared rewarded video -----------------------------------------------------------

namespace {
// Gives the shared video a type of its own among the world's services, which are looked up by
// type.
struct RewardedSlot {
    std::shared_ptr<RewardBasedVideoAd> video;
};
}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd(World& world)
    : network_(AdNetworkSimulator::current(world)) {}

// Creates the video on first use and returns the same one for that world afterwards. The slot's
// pointer keeps it alive when callers drop theirs; the callbacks in loadAd() and show() depend on
// that, as they capture plain `this`.
std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::instance(World& world) {
    auto* slot = world.service<RewardedSlot>();
    if (!slot) slot = &world.setService(std::make_unique<RewardedSlot>());
    if (!slot->video) slot->video = std::make_shared<RewardBasedVideoAd>(world);
    return slot->video;
}

void RewardBasedVideoAd::loadAd(const AdRequest&, std::string unitId) {
    if (!network_) return;
    AdNetworkSimulator& network = *network_;
    unitId_ = std::move(unitId);
    network.record(kNetwork, "rewarded", "load", unitId_);
    const std::optional<std::string> failure = loadFailure(network, unitId_);
    const uint64_t load = ++load_;
    loaded_ = false;
    network.schedule(network.loadLatency, [this, &network, load, failure, id = unitId_] {
        if (load_ != load) return;  // a later load replaced this one
        // Set before either event, so isLoaded() already gives the new answer inside the handlers.
        loaded_ = !failure;
        if (failure) {
            deliver(network, "rewarded", "failed", id, *failure, onAdFailedToLoad, *failure);
        } else {
            deliver(network, "rewarded", "loaded", id, "", onAdLoaded);
        }
    });
}

void RewardBasedVideoAd::show() {
    if (!network_) return;
    AdNetworkSimulator& network = *network_;
    if (!loaded_) {
        network.record(kNetwork, "rewarded", "show", unitId_, "nothing loaded");
        return;
    }
    loaded_ = false;
    if (const auto failure = showFailure(network)) {
        network.record(kNetwork, "rewarded", "show", unitId_, *failure);
        return;
    }
    network.record(kNetwork, "rewarded", "show", unitId_);
    // Counted past both failure returns and before any notice is queued: a refused show leaves the
    // number alone, and the first video's opened notice already reads 1.
    ++shows_;
    // A copy, because loadAd() may put another unit in unitId_ while this video is on screen; its
    // remaining notices must still carry the id that was shown.
    const std::string id = unitId_;
    AdNetworkSimulator::FullScreenAd ad;
    ad.label = "rewarded " + id;
    ad.rewarded = true;
    ad.creative = network.nextCreative();
    // The reward hangs on onEnd alone. In onClose the `ended` flag only picks the detail of the
    // record and grants nothing.
    ad.onEnd = [this, &network, id] {
        network.schedule(0, [this, &network, id] {
            deliver(network, "rewarded", "rewarded", id, "", onAdRewarded, Reward{"Reward", 1});
        });
    };
    ad.onClose = [this, &network, id](bool ended) {
        network.schedule(0, [this, &network, id, ended] {
            deliver(network, "rewarded", "closed", id, ended ? "" : "before its end", onAdClosed);
        });
    };
    network.openFullScreen(std::move(ad));
    network.schedule(
        0, [this, &network, id] { deliver(network, "rewarded", "opened", id, "", onAdOpening); });
    network.schedule(
        0, [this, &network, id] { deliver(network, "rewarded", "started", id, "", onAdStarted); });
}

// ---- Native ads ---------------------------------------------------------------------------

int UnifiedNativeAd::registeredViews() const {
    int n = 0;
    for (const Ref<GameObject>* r :
         {&iconView_, &adChoicesView_, &headlineView_, &callToActionView_, &advertiserView_}) {
        // Counts filled slots, not calls: registering an icon twice and a headline once gives 2,
        // since the second icon replaces the first.
        n += r->isNull() ? 0 : 1;
    }
    return n;
}

AdLoader::AdLoader(World& world, std::string unitId)
    : network_(AdNetworkSimulator::current(world)), unitId_(std::move(unitId)) {}

// Unlike the banner and interstitial factories this records nothing; the network first hears of
// the loader in loadAd().
std::shared_ptr<AdLoader> AdLoader::create(World& world, std::string unitId) {
    std::shared_ptr<AdLoader> loader(new AdLoader(world, std::move(unitId)));
    loader->self_ = loader;
    return loader;
}

// Loads are not numbered here, so each one gets its own answer: two calls in a row raise two
// events. forUnifiedNativeAd() has to come first, or the load fails.
void AdLoader::loadAd(const AdRequest&) {
    if (!network_) return;
    AdNetworkSimulator& network = *network_;
    network.record(kNetwork, "native", "load", unitId_, unified_ ? "" : "no ad kind asked for");
    std::optional<std::string> failure = loadFailure(network, unitId_);
    // A failure of the network takes precedence. An uninitialised load without a kind is reported
    // as "Admob is not initialised", though its load record notes the missing kind.
    if (!unified_ && !failure) failure = "no ad kind asked for";
    network.schedule(network.loadLatency, [weak = self_, failure] {
        auto self = weak.lock();
        if (!self || !self->network_) return;
        AdNetworkSimulator& n = *self->network_;
        if (failure) {
            deliver(n, "native", "failed", self->unitId_, *failure, self->onAdFailedToLoad,
                    *failure);
            return;
        }
        // The creative is picked when the answer arrives, so a failed load takes none.
        const HouseAd& house = n.houseAd(n.nextCreative());
        // The constructor takes its strings by value, so the ad doesn't depend on the house advert
        // afterwards. The last argument is the same logo texture name for every ad.
        auto ad = std::make_shared<UnifiedNativeAd>(house.headline, house.advertiser,
                                                    house.callToAction, house.icon, "adchoices");
        deliver(n, "native", "loaded", self->unitId_, house.headline, self->onUnifiedNativeAdLoaded,
                ad);
    });
}

// ---- Rewarded interstitials ---------------------------------------------------------------

RewardedInterstitialAd::RewardedInterstitialAd(World& world, std::string unitId)
    : network_(AdNetworkSimulator::current(world)), unitId_(std::move(unitId)) {}

// No ad object exists until the answer comes, so the owner's reference, not a weak self pointer,
// decides whether anyone is still listening. Without a simulator the callback never runs.
void RewardedInterstitialAd::load(World& world, std::string unitId, const AdRequest&,
                                  Component& owner, LoadCallback callback) {
    AdNetworkSimulator* simulator = AdNetworkSimulator::current(world);
    if (!simulator) return;
    AdNetworkSimulator& network = *simulator;
    network.record(kNetwork, "rewardedinterstitial", "load", unitId);
    const std::optional<std::string> failure = loadFailure(network, unitId);
    network.schedule(
        network.loadLatency, [&world, &network, unitId, failure, owner = Ref<Component>(owner),
                              callback = std::move(callback)] {
            std::shared_ptr<RewardedInterstitialAd> ad;
            if (failure) {
                network.record(kNetwork, "rewardedinterstitial", "failed", unitId, *failure);
            } else {
                ad = std::make_shared<RewardedInterstitialAd>(world, unitId);
                // Must precede the callback, which may call show() at once: show() locks self_ to
                // keep the ad alive while it is presented.
                ad->self_ = ad;
                network.record(kNetwork, "rewardedinterstitial", "loaded", unitId);
            }
            // Checked after the outcome is recorded, so the record is complete even when nobody is
            // left to tell. A loaded ad is then freed when this callback ends.
            if (!owner) {
                log::info(AdNetworkSimulator::kTag,
                          describe("rewardedinterstitial", "load", unitId) +
                              ": the component that asked is gone; nothing run");
            } else if (callback) {
                callback(ad, failure.value_or(""));
            }
        });
}

void RewardedInterstitialAd::show(Component& owner,
                                  std::function<void(const Reward&)> onUserEarnedReward) {
    if (!network_) return;
    AdNetworkSimulator& network = *network_;
    std::optional<std::string> failure = showFailure(network);
    // Overrides the network's reason: a second show while the first is still up reports "the ad
    // was shown already", not another advert on screen.
    if (shown_) failure = "the ad was shown already";
    network.record(kNetwork, "rewardedinterstitial", "show", unitId_, failure.value_or(""));
    std::weak_ptr<RewardedInterstitialAd> weak = self_;
    if (failure) {
        // Unlike an interstitial, a failed show is announced by an event, and shown_ stays as it
        // was, so an ad refused because the screen was taken can be tried again.
        network.schedule(0, [weak, failure] {
            if (auto self = weak.lock(); self && self->network_) {
                deliver(*self->network_, "rewardedinterstitial", "present-failed", self->unitId_,
                        *failure, self->onAdFailedToPresentFullScreenContent, *failure);
            }
        });
        return;
    }
    shown_ = true;
    // The network holds a presented ad until it is dismissed, whatever the game keeps.
    std::shared_ptr<RewardedInterstitialAd> self = self_.lock();
    AdNetworkSimulator::FullScreenAd ad;
    ad.label = "rewardedinterstitial " + unitId_;
    ad.rewarded = true;
    ad.creative = network.nextCreative();
    // Holding `self` strongly lets the reward arrive even if the game has dropped the ad. It goes
    // to the callback given to show(), not to an AdEvent, which is why the record is written by
    // hand.
    ad.onEnd = [&network, self, owner = Ref<Component>(owner),
                reward = std::move(onUserEarnedReward)] {
        network.schedule(0, [&network, self, owner, reward] {
            network.record(kNetwork, "rewardedinterstitial", "rewarded", self->unitId_);
            if (!owner) {
                log::info(AdNetworkSimulator::kTag,
                          describe("rewardedinterstitial", "rewarded", self->unitId_) +
                              ": the component that asked is gone; nothing run");
            } else if (reward) {
                reward(Reward{"Reward", 1});
            }
        });
    };
    ad.onClose = [&network, self](bool ended) {
        // The queued callback takes its own strong copy, so the dismissed event is delivered even
        // if the network has released the FullScreenAd by then.
        network.schedule(0, [self, ended] {
            if (!self->network_) return;
            deliver(*self->network_, "rewardedinterstitial", "dismissed", self->unitId_,
                    ended ? "" : "before its end", self->onAdDidDismissFullScreenContent);
        });
    };
    network.openFullScreen(std::move(ad));
    // A weak pointer is enough here, as the handlers stored with the open advert already hold the
    // ad.
    network.schedule(0, [weak] {
        if (auto self = weak.lock(); self && self->network_) {
            deliver(*self->network_, "rewardedinterstitial", "presented", self->unitId_, "",
                    self->onAdDidPresentFullScreenContent);
        }
    });
}

std::string describeObject(const BannerView& view) {
    return "BannerView " + view.unitId() + (view.destroyed() ? " (destroyed)" : "");
}

// isLoaded() is false after destroy(), so a destroyed ad reads the same as one that was never
// loaded.
std::string describeObject(const InterstitialAd& ad) {
    return "InterstitialAd " + ad.unitId() + (ad.isLoaded() ? " (loaded)" : "");
}

std::string describeObject(const RewardBasedVideoAd& video) {
    return std::string("RewardBasedVideoAd") + (video.isLoaded() ? " (loaded)" : "");
}

// The ad doesn't know its unit, so the headline identifies it.
std::string describeObject(const UnifiedNativeAd& ad) {
    return "UnifiedNativeAd " + ad.getHeadlineText();
}

std::string describeObject(const RewardedInterstitialAd& ad) {
    return "RewardedInterstitialAd " + ad.unitId();
}

}  // namespace engine::admob
