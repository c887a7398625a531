#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

// The ad manager the game talks to, reached only through `instance`. The ad layer fills in
// the networks behind these calls in a later change; until then each call is recorded, so
// the flows that ask for adverts can be checked.
class AdmobVantaAds_Multiple : public engine::Component {
    MM_COMPONENT(AdmobVantaAds_Multiple, engine::Component)

  public:
    static void describe(engine::TypeBuilder<AdmobVantaAds_Multiple>& t);
    static inline engine::Ref<AdmobVantaAds_Multiple> instance;

    bool persistAcrossScenes = false;
    // Every call the game made, by operation name, in order.
    std::vector<std::string> calls;

    void awake() override;

    void CallAdmobBanner();
    void HideBannerAdAdmob();
    void CallAdmob_Vanta_Interstitial();

    int callCount(const std::string& operation) const;
};

// Call sites: they reach the manager through `instance`, and do nothing (one debug line)
// while no manager is registered, so a scene without one keeps running.
namespace ads {
void callBanner();
void hideBanner();
void callInterstitial();
}  // namespace ads

}  // namespace game
