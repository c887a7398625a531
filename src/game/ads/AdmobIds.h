#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdEnums.h"
#include "game/ads/CallBacksHandlers.h"
#include "platform/core/Registry.h"
#include "platform/sdk/Admob.h"

// The Admob unit records the managers read: one per unit, with its price tier, its network
// object and its callback handler, and the lists that order them (index 0 first).
namespace game {

// A unit id as the network gets it: without white space around it.
std::string trimmedId(std::string_view id);

struct Dec_AdmobBannerIds {
    static constexpr std::string_view kRecordName = "Dec_AdmobBannerIds";
    static void describe(engine::RecordBuilder<Dec_AdmobBannerIds>& r);

    std::string bannerId;
    AdsPriceType adPriceType = AdsPriceType::None;
    engine::admob::AdPosition adPosition = engine::admob::AdPosition::Bottom;
    BannerCallBacksHandler bannerCallBacksHandler;
    std::shared_ptr<engine::admob::BannerView> bannerView;  // set by the banner subscription
    engine::admob::AdRequest request;                       // built there, reused for every load
};

struct Dec_AdmobInterstialIds {
    static constexpr std::string_view kRecordName = "Dec_AdmobInterstialIds";
    static void describe(engine::RecordBuilder<Dec_AdmobInterstialIds>& r);

    std::string interstialId;
    AdsPriceType adPriceType = AdsPriceType::None;
    std::shared_ptr<engine::admob::InterstitialAd> interstitial;
    InterstialCallBacksHandler interstialCallBacksHandler;
};

struct Dec_AdmobRewardedIds {
    static constexpr std::string_view kRecordName = "Dec_AdmobRewardedIds";
    static void describe(engine::RecordBuilder<Dec_AdmobRewardedIds>& r);

    std::string rewardedId;
    AdsPriceType adPriceType = AdsPriceType::None;
    // The network's one shared rewarded-video object, the same in every record.
    std::shared_ptr<engine::admob::RewardBasedVideoAd> rewardBasedVideo;
    RewardedCallBacksHandler rewardedCallBacksHandler;
};

struct AdmobBannerIds {
    static constexpr std::string_view kRecordName = "AdmobBannerIds";
    static void describe(engine::RecordBuilder<AdmobBannerIds>& r);

    std::vector<Dec_AdmobBannerIds> bannerIds;
    // Real-time seconds the subscription waits before its first unit and after each unit
    // it sets up.
    float initDelay = 0;
};

struct AdmobInterstialIds {
    static constexpr std::string_view kRecordName = "AdmobInterstialIds";
    static void describe(engine::RecordBuilder<AdmobInterstialIds>& r);

    std::vector<Dec_AdmobInterstialIds> interstitialIds;
    float initDelay = 0;
};

struct AdmobRewardedIds {
    static constexpr std::string_view kRecordName = "AdmobRewardedIds";
    static void describe(engine::RecordBuilder<AdmobRewardedIds>& r);

    std::vector<Dec_AdmobRewardedIds> rewardedIds;
    float initDelay = 0;
};

struct AdmobAdsIds_Multiple {
    static constexpr std::string_view kRecordName = "AdmobAdsIds_Multiple";
    static void describe(engine::RecordBuilder<AdmobAdsIds_Multiple>& r);

    AdmobBannerIds bannerAds;
    AdmobInterstialIds interStitialAds;
    AdmobRewardedIds rewardedVideoAds;
    bool isAdmobInitialized = false;
    // Each true while that kind's subscription routine runs.
    bool isBannersStillInitilizing = false;
    bool isInterstitiaStillInitilizing = false;
    bool isRewardedStillInitilizing = false;
};

// One unit of each kind, for the single-id managers.
struct AdmobAdsIds {
    static constexpr std::string_view kRecordName = "AdmobAdsIds";
    static void describe(engine::RecordBuilder<AdmobAdsIds>& r);

    std::string Admob_Banner_Id;
    std::string Admob_InterStitial_Id;
    std::string Admob_RewardedVideo_Id;
    bool admobIsInitilized = false;
    bool isAdmobStillInitilizing = false;
};

struct VantaAdsIds {
    static constexpr std::string_view kRecordName = "VantaAdsIds";
    static void describe(engine::RecordBuilder<VantaAdsIds>& r);

    std::string vantaGameId;
    std::string vantaInterstitial_Id_Android;
    std::string vantaRewarded_Id_Android;
    bool useVantaAdsTestMode = false;
    // Working copies of the two placement ids, made when the network is initialised.
    std::string _interstitialIdVanta;
    std::string _rewardedIdVanta;
    bool vantaInterstialLoaded = false;
    bool vantaRewardedLoaded = false;
    bool isVantaAdsStillLoading = false;
};

}  // namespace game
