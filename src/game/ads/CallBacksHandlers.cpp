/*
 * Turns the ad events of banners, interstitials and rewarded videos into flags and diagnostic
 * messages. Each handler first updates its record, then reports, so a message that prints a flag
 * shows the value after the event. Load events and open or close events work on separate flags,
 * except that a banner load sets both. Events without a flag of their own are only reported.
 */
#include "game/ads/CallBacksHandlers.h"

#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdEnums.h"

namespace game {

void BannerCallBacksHandler::describe(engine::RecordBuilder<BannerCallBacksHandler>& r) {
    MM_FIELDS(r, useToastTestMode, isBannerLoaded, isBannerOpened);
}

// One load sets both flags, because a loaded banner counts as on screen. The opened event
// therefore has nothing left to set.
void BannerCallBacksHandler::HandleOnAdLoaded(engine::World& world) {
    isBannerLoaded = true;
    isBannerOpened = true;
    AdDiagnostics{world,
                  useToastTestMode}("Banner Loaded as CallBack :" + boolText(isBannerLoaded));
}

void BannerCallBacksHandler::HandleOnAdFailedToLoad(engine::World& world,
                                                    const std::string& message) {
    // Only the loaded flag falls. If an earlier load had set both flags, a failed reload leaves
    // isBannerLoaded false and isBannerOpened true.
    isBannerLoaded = false;
    AdDiagnostics{world, useToastTestMode}(boolText(isBannerLoaded) +
                                           " : Banner Failed with message: " + message);
}

void BannerCallBacksHandler::HandleOnAdOpened(engine::World& world) {
    // Prints the flag as the last load or close left it; this event does not change it.
    AdDiagnostics{world, useToastTestMode}("Banner opend :" + boolText(isBannerOpened));
}

void BannerCallBacksHandler::HandleOnAdClosed(engine::World& world) {
    // isBannerLoaded keeps its value, so a closed banner can still read as loaded.
    isBannerOpened = false;
    AdDiagnostics{world, useToastTestMode}("Banner closed  :" + boolText(isBannerOpened));
}

void BannerCallBacksHandler::HandleOnAdLeavingApplication(engine::World& world) {
    AdDiagnostics{world, useToastTestMode}("Banner Application Leaving");
}

void InterstialCallBacksHandler::describe(engine::RecordBuilder<InterstialCallBacksHandler>& r) {
    MM_FIELDS(r, useToastTestMode, isInterstitialLoaded, isInterstitialOpened);
}

void InterstialCallBacksHandler::HandleOnInterstitialLoaded(engine::World& world) {
    // Unlike a banner, a loaded interstitial is not yet open; isInterstitialOpened waits for its
    // own event.
    isInterstitialLoaded = true;
    AdDiagnostics{world, useToastTestMode}("HandleInterstitialLoaded event received as :" +
                                           boolText(isInterstitialLoaded));
}

void InterstialCallBacksHandler::HandleOnInterstitialFailedToLoad(engine::World& world,
                                                                  const std::string& message) {
    isInterstitialLoaded = false;
    AdDiagnostics{world, useToastTestMode}(
        boolText(isInterstitialLoaded) +
        ": HandleInterstitialFailedToLoad event received with message: " + message);
}

void InterstialCallBacksHandler::HandleOnInterstitialOpened(engine::World& world) {
    isInterstitialOpened = true;
    AdDiagnostics{world, useToastTestMode}("HandleInterstitialOpened event received");
}

void InterstialCallBacksHandler::HandleOnInterstitialClosed(engine::World& world) {
    // Closing ends only the open state. isInterstitialLoaded stays as it was, so whoever needs it
    // false after a showing has to clear it or wait for a failed load.
    isInterstitialOpened = false;
    AdDiagnostics{world, useToastTestMode}("HandleOnInterstitialClosed is called from call back ",
                                           true);
}

void InterstialCallBacksHandler::HandleOnInterstitialLeftApplication(engine::World& world) {
    AdDiagnostics{world, useToastTestMode}("HandleInterstitialLeftApplication event received");
}

void RewardedCallBacksHandler::describe(engine::RecordBuilder<RewardedCallBacksHandler>& r) {
    MM_FIELDS(r, useToastTestMode, isRewardedAdLoaded, isRewardedAdOpened);
}

void RewardedCallBacksHandler::HandleRewardBasedVideoLoaded(engine::World& world) {
    // Being loaded says nothing about being open, as with the interstitial.
    isRewardedAdLoaded = true;
    AdDiagnostics{world, useToastTestMode}(boolText(isRewardedAdLoaded) +
                                           " :HandleRewardBasedVideoLoaded event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoFailedToLoad(engine::World& world,
                                                                  const std::string& message) {
    isRewardedAdLoaded = false;
    AdDiagnostics{world, useToastTestMode}(
        boolText(isRewardedAdLoaded) +
        " :HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void RewardedCallBacksHandler::HandleRewardBasedVideoOpened(engine::World& world) {
    isRewardedAdOpened = true;
    AdDiagnostics{world, useToastTestMode}("HandleRewardBasedVideoOpened event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoStarted(engine::World& world) {
    // Playback start changes no state: the opened event has its own flag, and this one serves the
    // diagnostics alone.
    AdDiagnostics{world, useToastTestMode}("HandleRewardBasedVideoStarted event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoClosed(engine::World& world) {
    // Marks the end of the showing, not an earned reward; nothing is granted here, and
    // isRewardedAdLoaded is left alone.
    isRewardedAdOpened = false;
    AdDiagnostics{world, useToastTestMode}("HandleRewardBasedVideoClosed event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoLeftApplication(engine::World& world) {
    AdDiagnostics{world, useToastTestMode}("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
