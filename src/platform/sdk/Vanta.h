#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/AdEvent.h"

namespace engine {

class World;

// The Vanta-like video network: supported and initialised queries, initialisation, loading
// and showing placements by id, and consent metadata. It counts as initialised as soon as it
// is asked; the completion follows after the load latency. Listeners are components, held
// by handle (see AdEvent.h); answers come later, in the frame loop.
namespace vanta {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class CompletionState { Skipped, Completed, Unknown };

// The names the network gives them, e.g. "NO_FILL", "NOT_READY", "COMPLETED".
std::string_view errorName(InitializationError error);
std::string_view errorName(LoadError error);
std::string_view errorName(ShowError error);
std::string_view stateName(CompletionState state);

class InitializationListener {
  public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
  public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, LoadError error,
                                  const std::string& message) = 0;
};

class ShowListener {
  public:
    virtual ~ShowListener() = default;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void onShowComplete(const std::string& placementId, CompletionState state) = 0;
};

// A record of consent or other settings for the network, e.g. "gdpr" with "consent".
class MetaData {
  public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void set(std::string key, std::string value) {
        entries_.emplace_back(std::move(key), std::move(value));
    }
    const std::string& category() const { return category_; }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

  private:
    std::string category_;
    std::vector<std::pair<std::string, std::string>> entries_;
};

struct Advertisement {
    static bool isSupported(World& world);
    static bool isInitialized(World& world);
    // A listener may be empty (nobody hears the completion).
    static void initialize(World& world, const std::string& gameId, bool testMode,
                           ListenerRef<InitializationListener> listener);
    static void load(World& world, const std::string& placementId,
                     ListenerRef<LoadListener> listener);
    static void show(World& world, const std::string& placementId,
                     ListenerRef<ShowListener> listener);
    static void setMetaData(World& world, const MetaData& metaData);
    // Every record handed over so far, in order.
    static const std::vector<MetaData>& metaDataSent(World& world);
};

}  // namespace vanta
}  // namespace engine
