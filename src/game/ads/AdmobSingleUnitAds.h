#pragma once

#include <memory>
#include <string>

#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdmobIds.h"
#include "platform/core/Component.h"
#include "platform/sdk/Admob.h"

namespace game {

// What the two managers with one Admob unit per kind (AdmobVantaAds, AdmobAds) share: the
// unit ids, the network objects, the manager's own seventeen Admob event methods and the
// banner operations. Each manager says what its initialised flag is and what a close does.
class AdmobSingleUnitAds : public engine::Component {
    MM_COMPONENT(AdmobSingleUnitAds, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobSingleUnitAds>& t);

    bool persistAcrossScenes = false;
    bool useToastTestMode = false;
    AdmobAdsIds admobAds;
    std::shared_ptr<engine::admob::BannerView> bannerView;
    std::shared_ptr<engine::admob::InterstitialAd> interstitial;
    std::shared_ptr<engine::admob::RewardBasedVideoAd> rewardBasedVideo;

    bool IsInternetAvailabel();
    void LoadScene(engine::Value scene);  // a name or a build index

    // Banners: a new view at the top of the screen on every request.
    void CallAdmobBannerBtn();
    void RequestAdmobBanner();
    void CallRemoveAdmobBanner();
    void CallDestroyAdmobBanner();
    void CallDestroyAdmobInterstitial();

    virtual void InitializeAdmob() = 0;

    // The Admob event methods.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleOnInterstitialLoaded();
    void HandleOnInterstitialFailedToLoad(std::string message);
    void HandleOnInterstitialOpened();
    virtual void HandleOnInterstitialClosed() = 0;
    void HandleOnInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    virtual void HandleRewardBasedVideoClosed();
    virtual void HandleRewardBasedVideoRewarded() = 0;
    void HandleRewardBasedVideoLeftApplication();

  protected:
    AdDiagnostics diag() { return {world(), useToastTestMode}; }
    // The manager's "Admob is initialised" flag: raised by the first loaded event.
    virtual bool& initializedFlag() = 0;
    // The first empty Admob id stops creation with a diagnostic; true when one is empty.
    bool anAdmobIdIsEmpty();
    // Attaches (or detaches) this manager's interstitial methods to `interstitial` and its
    // rewarded methods to the shared rewarded video, which it takes from the network.
    void subscribeInterstitial(bool subscribe);
    void subscribeRewarded(bool subscribe);
};

}  // namespace game
