#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/Admob.h"

namespace engine {
class Text;
class RawImage;
}  // namespace engine

namespace game {

// Fills a panel of the game's own design with one Admob native ad and shows it once the ad
// has arrived. The network's callback only keeps the ad; the panel is filled in the next
// frame step. One ad per life of the component; a failed load leaves the panel hidden.
class AdmobNativeAds : public engine::Component {
    MM_COMPONENT(AdmobNativeAds, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobNativeAds>& t);

    std::shared_ptr<engine::admob::UnifiedNativeAd> adNative;
    bool nativeLoaded = false;
    std::string idNative;
    engine::Ref<engine::GameObject> adNativePanel;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoices;
    engine::Ref<engine::Text> adAdvertiser;
    engine::Ref<engine::Text> adCallToAction;

    void awake() override;
    void start() override;
    void update() override;

    void RequestNativeAd();
    engine::admob::AdRequest AdRequestBuild();
    void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<engine::admob::UnifiedNativeAd> ad);
    void DestroyNativeAd();
    void HideNativeAd();
    void OpenScene(int sceneIndex);

  private:
    std::shared_ptr<engine::admob::AdLoader> loader_;
};

}  // namespace game
