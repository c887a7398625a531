#pragma once

#include "platform/core/Component.h"

namespace game {

// The try-out scene's panel: it asks the ad manager for a banner as soon as the manager's
// banner units are set up (a manager started with the scene needs a few seconds; one that
// survived the splash is ready), as a menu does, and offers the manager's calls to its
// buttons. Without a manager they do nothing.
class AdsLab : public engine::Component {
    MM_COMPONENT(AdsLab, engine::Component)

  public:
    // How long it waits for the banner units before asking anyway.
    static constexpr float kBannerWait = 10;

    static void describe(engine::TypeBuilder<AdsLab>& t);

    void start() override;
    engine::Routine BannerWhenReady();
    void CallBanner();
    void HideBanner();
    void CallInterstitial();
    void CallVantaFirstInterstitial();
};

}  // namespace game
