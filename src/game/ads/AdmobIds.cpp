/*
 * Registers the fields of the ad id records with the engine's record builder and strips white
 * space from unit ids. The describe functions do no work on the ids themselves. trimmedId reads
 * through a view and returns a new string, so the id stored in a record stays as it was entered.
 */
#include "game/ads/AdmobIds.h"

namespace game {

std::string trimmedId(std::string_view id) {
    const size_t begin = id.find_first_not_of(" \t\r\n\f\v");
    // An empty id, or one made up of white space alone, has no first character to keep and gives
    // an empty string.
    if (begin == std::string_view::npos) return {};
    const size_t end = id.find_last_not_of(" \t\r\n\f\v");
    // Both ends are inclusive, hence the + 1: for " ab " begin is 1 and end is 2, so two
    // characters are copied.
    return std::string(id.substr(begin, end - begin + 1));
}

void Dec_AdmobBannerIds::describe(engine::RecordBuilder<Dec_AdmobBannerIds>& r) {
    // The request member is not listed, as it is built at run time.
    MM_FIELDS(r, bannerId, adPriceType, adPosition, bannerCallBacksHandler, bannerView);
}

void Dec_AdmobInterstialIds::describe(engine::RecordBuilder<Dec_AdmobInterstialIds>& r) {
    MM_FIELDS(r, interstialId, adPriceType, interstitial, interstialCallBacksHandler);
}

void Dec_AdmobRewardedIds::describe(engine::RecordBuilder<Dec_AdmobRewardedIds>& r) {
    MM_FIELDS(r, rewardedId, adPriceType, rewardBasedVideo, rewardedCallBacksHandler);
}

void AdmobBannerIds::describe(engine::RecordBuilder<AdmobBannerIds>& r) {
    MM_FIELDS(r, bannerIds, initDelay);
}

void AdmobInterstialIds::describe(engine::RecordBuilder<AdmobInterstialIds>& r) {
    MM_FIELDS(r, interstitialIds, initDelay);
}

void AdmobRewardedIds::describe(engine::RecordBuilder<AdmobRewardedIds>& r) {
    MM_FIELDS(r, rewardedIds, initDelay);
}

void AdmobAdsIds_Multiple::describe(engine::RecordBuilder<AdmobAdsIds_Multiple>& r) {
    MM_FIELDS(r, bannerAds, interStitialAds, rewardedVideoAds, isAdmobInitialized,
              isBannersStillInitilizing, isInterstitiaStillInitilizing, isRewardedStillInitilizing);
}

void AdmobAdsIds::describe(engine::RecordBuilder<AdmobAdsIds>& r) {
    MM_FIELDS(r, Admob_Banner_Id, Admob_InterStitial_Id, Admob_RewardedVideo_Id, admobIsInitilized,
              isAdmobStillInitilizing);
}

void VantaAdsIds::describe(engine::RecordBuilder<VantaAdsIds>& r) {
    MM_FIELDS(r, vantaGameId, vantaInterstitial_Id_Android, vantaRewarded_Id_Android,
              useVantaAdsTestMode, _interstitialIdVanta, _rewardedIdVanta, vantaInterstialLoaded,
              vantaRewardedLoaded, isVantaAdsStillLoading);
}

}  // namespace game
