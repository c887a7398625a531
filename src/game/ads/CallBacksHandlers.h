#pragma once

#include <string>
#include <string_view>

#include "platform/core/Registry.h"

namespace engine {
class World;
}

// The per-unit handlers of Admob events: each keeps its unit's load and open state and, with
// its own `useToastTestMode`, shows a short diagnostic per event.
namespace game {

struct BannerCallBacksHandler {
    static constexpr std::string_view kRecordName = "BannerCallBacksHandler";
    static void describe(engine::RecordBuilder<BannerCallBacksHandler>& r);

    bool useToastTestMode = false;
    bool isBannerLoaded = false;
    // Loaded and on screen: set by a load, cleared by a close, a hide or a destroy.
    bool isBannerOpened = false;

    void HandleOnAdLoaded(engine::World& world);
    void HandleOnAdFailedToLoad(engine::World& world, const std::string& message);
    void HandleOnAdOpened(engine::World& world);
    void HandleOnAdClosed(engine::World& world);
    void HandleOnAdLeavingApplication(engine::World& world);
};

struct InterstialCallBacksHandler {
    static constexpr std::string_view kRecordName = "InterstialCallBacksHandler";
    static void describe(engine::RecordBuilder<InterstialCallBacksHandler>& r);

    bool useToastTestMode = false;
    bool isInterstitialLoaded = false;
    bool isInterstitialOpened = false;

    void HandleOnInterstitialLoaded(engine::World& world);
    void HandleOnInterstitialFailedToLoad(engine::World& world, const std::string& message);
    void HandleOnInterstitialOpened(engine::World& world);
    void HandleOnInterstitialClosed(engine::World& world);
    void HandleOnInterstitialLeftApplication(engine::World& world);
};

struct RewardedCallBacksHandler {
    static constexpr std::string_view kRecordName = "RewardedCallBacksHandler";
    static void describe(engine::RecordBuilder<RewardedCallBacksHandler>& r);

    bool useToastTestMode = false;
    bool isRewardedAdLoaded = false;
    bool isRewardedAdOpened = false;

    void HandleRewardBasedVideoLoaded(engine::World& world);
    void HandleRewardBasedVideoFailedToLoad(engine::World& world, const std::string& message);
    void HandleRewardBasedVideoOpened(engine::World& world);
    void HandleRewardBasedVideoStarted(engine::World& world);
    void HandleRewardBasedVideoClosed(engine::World& world);
    void HandleRewardBasedVideoLeftApplication(engine::World& world);
};

}  // namespace game
