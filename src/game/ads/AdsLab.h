#pragma once

#include "platform/core/Component.h"

namespace game {

// The try-out scene's panel: it asks the ad manager for a banner a few seconds after it
// opens (once a manager started with the scene has set its banners up), as a menu does, and
// offers the manager's calls to its buttons. Without a manager they do nothing.
class AdsLab : public engine::Component {
    MM_COMPONENT(AdsLab, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdsLab>& t);

    static constexpr float kBannerDelay = 4;

    void start() override;
    void CallBanner();
    void HideBanner();
    void CallInterstitial();
    void CallVantaFirstInterstitial();
};

}  // namespace game
