#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/sdk/AdEvent.h"

namespace engine {

class World;
class AdNetworkSimulator;

// The Admob-like network: initialisation with a completion, banner views, interstitial
// objects, the one shared rewarded-video object, native ads and rewarded interstitials.
// Objects are shared pointers the game holds; an object the game lets go of gets no more
// callbacks. Every answer comes later, in the frame loop (see AdNetworkSimulator).
namespace admob {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
MM_ENUM_NAMES(AdPosition, "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight",
              "Center")
std::string_view positionName(AdPosition position);

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize standardBanner() { return {}; }
};

// What a load asks for; nothing is targeted, so it is empty.
struct AdRequest {};

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Asks the network to initialise; `onComplete` (run while `owner` lives) follows after the
// load latency. Loads made before any initialisation fail.
void initialize(World& world, Component& owner,
                std::function<void(const InitializationStatus&)> onComplete);

class BannerView {
  public:
    static std::shared_ptr<BannerView> create(World& world, std::string unitId, AdSize size,
                                              AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // A successful load puts the banner on screen, also after a hide.
    void loadAd(const AdRequest& request);
    void hide();
    void show();
    // Releases the view: it leaves the screen and ignores every later call.
    void destroy();
    bool destroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

  private:
    BannerView(World& world, std::string unitId, AdSize size, AdPosition position);
    bool usable(std::string_view call) const;
    void deliver(std::string_view event, const std::string& detail = {});

    Ref<AdNetworkSimulator> network_;
    std::weak_ptr<BannerView> self_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    uint64_t key_;
    uint64_t load_ = 0;  // the answer that counts: the latest load's
    bool hasAd_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

class InterstitialAd {
  public:
    static std::shared_ptr<InterstitialAd> create(World& world, std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_ && !destroyed_; }
    // Shows the loaded ad and uses it up. A failed show (another full-screen advert is up,
    // or the network fails it) shows nothing and sends no event; the ad is used up too.
    void show();
    void destroy();
    const std::string& unitId() const { return unitId_; }

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

  private:
    InterstitialAd(World& world, std::string unitId);

    Ref<AdNetworkSimulator> network_;
    std::weak_ptr<InterstitialAd> self_;
    std::string unitId_;
    uint64_t load_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// The one rewarded-video object of the network. A load replaces a pending or loaded one;
// the id it was loaded with is the unit that shows.
class RewardBasedVideoAd {
  public:
    static std::shared_ptr<RewardBasedVideoAd> instance(World& world);
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    void loadAd(const AdRequest& request, std::string unitId);
    bool isLoaded() const { return loaded_; }
    // Shows the loaded video; it earns its reward at its end. Fails like an interstitial.
    void show();
    // Videos put on screen so far: every notice of one video carries the same number.
    int shows() const { return shows_; }

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdStarted;
    AdEvent<const Reward&> onAdRewarded;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

    explicit RewardBasedVideoAd(World& world);

  private:
    Ref<AdNetworkSimulator> network_;
    std::string unitId_;
    uint64_t load_ = 0;
    bool loaded_ = false;
    int shows_ = 0;
};

// A native ad's parts, for a panel of the game's own design.
class UnifiedNativeAd {
  public:
    UnifiedNativeAd(std::string headline, std::string advertiser, std::string callToAction,
                    std::string icon, std::string adChoices)
        : headline_(std::move(headline)),
          advertiser_(std::move(advertiser)),
          callToAction_(std::move(callToAction)),
          icon_(std::move(icon)),
          adChoices_(std::move(adChoices)) {}

    const std::string& getHeadlineText() const { return headline_; }
    const std::string& getAdvertiserText() const { return advertiser_; }
    const std::string& getCallToActionText() const { return callToAction_; }
    // Texture names for raw images.
    const std::string& getIconTexture() const { return icon_; }
    const std::string& getAdChoicesLogoTexture() const { return adChoices_; }

    // The scene objects that show each part (what a click on them reports).
    bool registerIconImageGameObject(GameObject& o) { return keep(iconView_, o); }
    bool registerAdChoicesLogoGameObject(GameObject& o) { return keep(adChoicesView_, o); }
    bool registerHeadlineTextGameObject(GameObject& o) { return keep(headlineView_, o); }
    bool registerCallToActionGameObject(GameObject& o) { return keep(callToActionView_, o); }
    bool registerAdvertiserTextGameObject(GameObject& o) { return keep(advertiserView_, o); }
    int registeredViews() const;

  private:
    static bool keep(Ref<GameObject>& slot, GameObject& o) {
        slot = &o;
        return true;
    }
    std::string headline_, advertiser_, callToAction_, icon_, adChoices_;
    Ref<GameObject> iconView_, adChoicesView_, headlineView_, callToActionView_, advertiserView_;
};

// Loads native ads of one unit.
class AdLoader {
  public:
    static std::shared_ptr<AdLoader> create(World& world, std::string unitId);
    AdLoader(const AdLoader&) = delete;
    AdLoader& operator=(const AdLoader&) = delete;

    AdLoader& forUnifiedNativeAd() {
        unified_ = true;
        return *this;
    }
    void loadAd(const AdRequest& request);

    AdEvent<std::shared_ptr<UnifiedNativeAd>> onUnifiedNativeAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;

  private:
    AdLoader(World& world, std::string unitId);
    Ref<AdNetworkSimulator> network_;
    std::weak_ptr<AdLoader> self_;
    std::string unitId_;
    bool unified_ = false;
};

class RewardedInterstitialAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;
    // `callback` (run while `owner` lives) gets the ad, or no ad and the error text.
    static void load(World& world, std::string unitId, const AdRequest& request, Component& owner,
                     LoadCallback callback);
    RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
    RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

    // Shows the ad once; `onUserEarnedReward` (run while `owner` lives) follows at its end.
    void show(Component& owner, std::function<void(const Reward&)> onUserEarnedReward);
    const std::string& unitId() const { return unitId_; }

    AdEvent<const std::string&> onAdFailedToPresentFullScreenContent;
    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<> onPaidEvent;

    RewardedInterstitialAd(World& world, std::string unitId);

  private:
    Ref<AdNetworkSimulator> network_;
    std::weak_ptr<RewardedInterstitialAd> self_;
    std::string unitId_;
    bool shown_ = false;
};

}  // namespace admob
}  // namespace engine

namespace engine {

namespace admob {
// How the console shows a network object: its kind, unit and state.
std::string describeObject(const BannerView& view);
std::string describeObject(const InterstitialAd& ad);
std::string describeObject(const RewardBasedVideoAd& video);
std::string describeObject(const UnifiedNativeAd& ad);
std::string describeObject(const RewardedInterstitialAd& ad);
}  // namespace admob

template <class T>
concept AdmobObject = requires(const T& t) {
    { admob::describeObject(t) } -> std::convertible_to<std::string>;
};

// Fields that hold network objects read as a short description and cannot be set.
template <AdmobObject T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr ValueKind kind = ValueKind::String;
    static std::string typeName() { return {}; }
    static Value toValue(const std::shared_ptr<T>& p) {
        return p ? admob::describeObject(*p) : std::string("none");
    }
    static std::optional<std::shared_ptr<T>> fromValue(const Value&) { return std::nullopt; }
};

}  // namespace engine
