/*
 * Plays the part of a video advert network on top of AdNetworkSimulator. Calls go in the order
 * initialize, load, show: each checks the state the earlier one left in VantaState, decides at
 * once whether it fails, and schedules the answer to the listener for later. Initialising sets a
 * flag, a finished load adds the placement to a set, and showing takes it out again. Requests and
 * their outcomes are also recorded with the simulator, under the same network name.
 */
#include "platform/sdk/Vanta.h"

#include <memory>
#include <optional>
#include <set>

#include "platform/core/World.h"
#include "platform/sdk/AdNetworkSimulator.h"

namespace engine::vanta {
namespace {

constexpr const char* kNetwork = "vanta";

// Kept as a service of the world, so each world has its own flag, loaded placements and metadata.
struct VantaState {
    bool initialized = false;
    std::set<std::string> loaded;
    std::vector<MetaData> metaData;
};

// Creates the state on first use, so even a plain query such as isInitialized installs it.
VantaState& state(World& world) {
    if (auto* s = world.service<VantaState>()) return *s;
    return world.setService(std::make_unique<VantaState>());
}

// Runs `fn` with the listener if its component still lives; else logs that nothing ran.
template <class L, class Fn>
void toListener(const ListenerRef<L>& ref, std::string_view what, Fn&& fn) {
    // Three cases: a live listener is called, one whose component has gone is logged, and an empty
    // reference passes silently, since the caller asked for no answer.
    if (L* listener = ref.get()) {
        fn(*listener);
    } else if (ref.listener) {
        log::info(AdNetworkSimulator::kTag,
                  std::string(what) + ": the listening component is gone; nothing run");
    }
}

std::string what(std::string_view kind, std::string_view event, std::string_view id) {
    return std::string(kNetwork) + " " + std::string(kind) + " " + std::string(event) + " " +
           std::string(id);
}

}  // namespace

// In this and the following name functions the Unknown case leaves the switch and shares the final
// return with any value outside the enum.
std::string_view errorName(InitializationError error) {
    switch (error) {
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        case InitializationError::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view errorName(LoadError error) {
    switch (error) {
        case LoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
        case LoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view errorName(ShowError error) {
    switch (error) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
        case ShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view stateName(CompletionState state) {
    switch (state) {
        case CompletionState::Skipped:
            return "SKIPPED";
        case CompletionState::Completed:
            return "COMPLETED";
        case CompletionState::Unknown:
            break;
    }
    return "UNKNOWN";
}

bool Advertisement::isSupported(World& world) {
    const AdNetworkSimulator* network = AdNetworkSimulator::current(world);
    // A world without a simulator counts as unsupported.
    return network && network->vantaSupported;
}

bool Advertisement::isInitialized(World& world) {
    return state(world).initialized;
}

void Advertisement::initialize(World& world, const std::string& gameId, bool testMode,
                               ListenerRef<InitializationListener> listener) {
    AdNetworkSimulator* simulator = AdNetworkSimulator::current(world);
    // Without a simulator nothing is recorded or scheduled, so the listener gets no answer; load
    // and show behave the same way.
    if (!simulator) return;
    AdNetworkSimulator& network = *simulator;
    VantaState& s = state(world);
    network.record(kNetwork, "sdk", "init", gameId, testMode ? "test mode" : "");
    // The first matching reason wins: an empty game id is reported as INVALID_ARGUMENT even when
    // the network is also unreachable.
    std::optional<std::pair<InitializationError, std::string>> failure;
    if (!network.vantaSupported) {
        failure.emplace(InitializationError::InternalError, "not supported on this platform");
    } else if (gameId.empty()) {
        failure.emplace(InitializationError::InvalidArgument, "the game id is empty");
    } else if (!network.reachable) {
        failure.emplace(InitializationError::InternalError, "no connection");
    }
    // Set now and not in the callback, so a load issued straight after initialize passes its check
    // before the listener has heard anything. An unreachable network does not prevent it either.
    if (network.vantaSupported) s.initialized = true;
    // The outcome is fixed at the time of the call and copied into the callback; a change of
    // `reachable` during the wait does not alter it. The simulator is held by reference and has to
    // be alive when the callback runs.
    network.schedule(network.loadLatency, [&network, listener, failure, gameId] {
        if (failure) {
            network.record(kNetwork, "sdk", "initialized", gameId,
                           std::string(errorName(failure->first)) + ": " + failure->second);
        } else {
            network.record(kNetwork, "sdk", "initialized", gameId);
        }
        toListener(listener, what("sdk", "initialized", gameId), [&](InitializationListener& l) {
            if (failure) {
                l.onInitializationFailed(failure->first, failure->second);
            } else {
                l.onInitializationComplete();
            }
        });
    });
}

void Advertisement::load(World& world, const std::string& placementId,
                         ListenerRef<LoadListener> listener) {
    AdNetworkSimulator* simulator = AdNetworkSimulator::current(world);
    if (!simulator) return;
    AdNetworkSimulator& network = *simulator;
    VantaState& s = state(world);
    network.record(kNetwork, "placement", "load", placementId);
    // Checked in order, so an uninitialised network hides a missing connection, and that in turn
    // hides a no-fill match.
    std::optional<std::pair<LoadError, std::string>> failure;
    if (!s.initialized) {
        failure.emplace(LoadError::InitializeFailed, "the network is not initialised");
    } else if (!network.reachable) {
        failure.emplace(LoadError::InternalError, "no connection");
    } else if (network.noFillMatches(placementId)) {
        failure.emplace(LoadError::NoFill, "No fill");
    }
    // `s` refers to the state owned by the world, so that service must still exist when the
    // callback runs.
    network.schedule(network.loadLatency, [&network, &s, listener, failure, placementId] {
        if (failure) {
            network.record(kNetwork, "placement", "failed", placementId,
                           std::string(errorName(failure->first)) + ": " + failure->second);
        } else {
            // The placement becomes ready here, not at the call: a show during the latency gets
            // NOT_READY. This comes before the listener is told, so onAdLoaded may call show
            // directly. Loading a placement twice still leaves one entry, good for one show.
            s.loaded.insert(placementId);
            network.record(kNetwork, "placement", "loaded", placementId);
        }
        toListener(listener, what("placement", failure ? "failed" : "loaded", placementId),
                   [&](LoadListener& l) {
                       if (failure) {
                           l.onAdFailedToLoad(placementId, failure->first, failure->second);
                       } else {
                           l.onAdLoaded(placementId);
                       }
                   });
    });
}

void Advertisement::show(World& world, const std::string& placementId,
                         ListenerRef<ShowListener> listener) {
    AdNetworkSimulator* simulator = AdNetworkSimulator::current(world);
    if (!simulator) return;
    AdNetworkSimulator& network = *simulator;
    VantaState& s = state(world);
    // Order matters for the answer: a placement that was not loaded gives NOT_READY even while
    // another advert is on screen.
    std::optional<std::pair<ShowError, std::string>> failure;
    if (!s.initialized) {
        failure.emplace(ShowError::NotInitialized, "the network is not initialised");
    } else if (!s.loaded.count(placementId)) {
        failure.emplace(ShowError::NotReady, "the placement is not ready");
    } else if (network.fullScreenShown()) {
        failure.emplace(ShowError::AlreadyShowing, "another advert is on screen");
    } else if (network.failShow) {
        failure.emplace(ShowError::VideoPlayerError, "the network failed the show");
    }
    network.record(kNetwork, "placement", "show", placementId,
                   failure ? std::string(errorName(failure->first)) : "");
    if (failure && failure->first == ShowError::NotReady) {
        // Nothing to use up.
    } else {
        // Every outcome but NOT_READY uses up the load. A show refused with ALREADY_SHOWING
        // therefore needs a fresh load before the next try.
        s.loaded.erase(placementId);
    }
    // Common path for all show events: scheduled with no delay, recorded, then passed to the
    // listener. Going through the scheduler keeps the listener from being called inside show
    // itself. `call` is generic because each event brings its own lambda type.
    auto deliver = [&network, listener, placementId](std::string event, std::string detail,
                                                     auto call) {
        network.schedule(0, [&network, listener, placementId, event, detail, call] {
            network.record(kNetwork, "placement", event, placementId, detail);
            toListener(listener, what("placement", event, placementId), call);
        });
    };
    if (failure) {
        deliver("show-failed", std::string(errorName(failure->first)) + ": " + failure->second,
                [placementId, failure](ShowListener& l) {
                    l.onShowFailure(placementId, failure->first, failure->second);
                });
        return;
    }
    AdNetworkSimulator::FullScreenAd ad;
    ad.label = "vanta " + placementId;
    ad.creative = network.nextCreative();
    // Runs after show has returned, so it takes its own copies of deliver and the id, and deliver
    // in turn carries the listener.
    ad.onClick = [deliver, placementId] {
        deliver("click", "", [placementId](ShowListener& l) { l.onShowClick(placementId); });
    };
    ad.onClose = [deliver, placementId](bool ended) {
        // The flag separates an advert watched to its end from one closed early: true gives
        // "completed" with COMPLETED, false gives "skipped" with SKIPPED. A listener that grants a
        // reward should look at this state, as onShowComplete is called for both.
        const CompletionState state = ended ? CompletionState::Completed : CompletionState::Skipped;
        deliver(ended ? "completed" : "skipped", std::string(stateName(state)),
                [placementId, state](ShowListener& l) { l.onShowComplete(placementId, state); });
    };
    network.openFullScreen(std::move(ad));
    deliver("start", "", [placementId](ShowListener& l) { l.onShowStart(placementId); });
}

void Advertisement::setMetaData(World& world, const MetaData& metaData) {
    std::string detail;
    for (const auto& [key, value] : metaData.entries()) {
        // Joins the entries for the record: a=1 and b=2 become "a=1, b=2".
        detail += (detail.empty() ? "" : ", ") + key + "=" + value;
    }
    if (AdNetworkSimulator* network = AdNetworkSimulator::current(world)) {
        network->record(kNetwork, "sdk", "metadata", metaData.category(), detail);
    }
    // Stored even when there is no simulator to record it. The copy means later changes to the
    // caller's object do not show up here.
    state(world).metaData.push_back(metaData);
}

const std::vector<MetaData>& Advertisement::metaDataSent(World& world) {
    // Refers to the live list: a later setMetaData extends it and may invalidate iterators into
    // it.
    return state(world).metaData;
}

}  // namespace engine::vanta
