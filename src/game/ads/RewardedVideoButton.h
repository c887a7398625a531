#pragma once

#include <string>

#include "game/ads/AdAction.h"
#include "game/ads/AdDiagnostics.h"
#include "platform/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AdmobVantaAds_Multiple;

// What the two rewarded-video buttons share: a UI button kept in step with the availability
// of rewarded videos, a press that asks the ad manager for one, and the reward when the
// manager reports it earned: optional coins under "Coins" and the scene's bound actions.
// Without a manager the button stays off with its no-video text and a press does nothing.
class RewardedVideoButton : public engine::Component {
    MM_COMPONENT(RewardedVideoButton, engine::Component)

  public:
    static void describe(engine::TypeBuilder<RewardedVideoButton>& t);

    engine::Ref<engine::Button> watchVideoBtn;   // empty: the button on this object
    engine::Ref<engine::Text> watchVideoBtnTxt;  // empty: the first text under the button
    std::string noInternetTxt = "please connect to internet";
    std::string noVideoAvailableTxt = "Video No Available yet";
    std::string videoAvailableTxt = "Watch Video";
    CustomeEvent onRewardedSuccess;
    bool giveCoin = false;
    int coins = 500;
    bool admobPriority = true;
    bool useToastTestMode = false;
    // The button routine's step counter, shared by every running instance of it.
    int counter = 1;
    // A video has been asked for and its reward has not come yet.
    bool isStillDisplaying = false;

    void onEnable() override;
    void CallRewardedVideo();
    void CheckForAdAvailable();
    engine::Routine RewardedButtonHandle();
    void WatchVideoSuccess();
    void TetsSuccess();

  protected:
    AdDiagnostics diag() { return {world(), useToastTestMode}; }
    // The enable step's wiring and first check.
    void wireButton();
    // The helper asks for videos as its routine starts; the stand-alone button does not.
    virtual bool requestsOnStart() const { return true; }

  private:
    void setButton(bool interactable, const std::string& label);
    int clickListener_ = 0;
};

}  // namespace game
