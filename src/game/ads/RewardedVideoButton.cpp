/*
 * Keeps a button in step with whether a rewarded video can be shown, and pays out when one is
 * earned. Enabling the component wires the button and starts a polling routine, which switches the
 * button on once the manager has a video. A press registers WatchVideoSuccess with the manager,
 * asks for the video and starts the routine again. The routine, the press and the reward share
 * counter and isStillDisplaying, so a change to either field reaches a routine that is already
 * running.
 */
#include "game/ads/RewardedVideoButton.h"

#include "game/ads/AdUtility.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

using engine::WaitForSeconds;

void RewardedVideoButton::describe(engine::TypeBuilder<RewardedVideoButton>& t) {
    MM_FIELDS(t, watchVideoBtn, watchVideoBtnTxt, noInternetTxt, noVideoAvailableTxt,
              videoAvailableTxt, onRewardedSuccess, giveCoin, coins, admobPriority,
              useToastTestMode, counter, isStillDisplaying);
    MM_OPS(t, CallRewardedVideo, CheckForAdAvailable, WatchVideoSuccess, TetsSuccess);
    MM_ROUTINES(t, RewardedButtonHandle);
}

void RewardedVideoButton::onEnable() {
    wireButton();
}

void RewardedVideoButton::wireButton() {
    // References set in the scene win; the search fills only empty ones.
    if (!watchVideoBtn) watchVideoBtn = getComponent<engine::Button>();
    if (!watchVideoBtnTxt && watchVideoBtn) {
        for (engine::Text* text :
             watchVideoBtn->gameObject().getComponentsInChildren<engine::Text>(true)) {
            watchVideoBtnTxt = text;
            // The first text found becomes the label. With no text at all the reference stays
            // empty and setButton changes only the button.
            break;
        }
    }
    if (engine::Button* button = watchVideoBtn.get()) {
        // Off until the routine has found a video, so an early press cannot ask for one.
        button->interactable = false;
        // Once: a listener added on every enable would ask for a video per enable.
        if (clickListener_ == 0) {
            clickListener_ =
                button->onClick.addListener([self = engine::Ref<RewardedVideoButton>(this)] {
                    // The listener holds a Ref and looks it up at the press, so a click after this
                    // component is gone does nothing.
                    if (RewardedVideoButton* b = self.get()) b->CallRewardedVideo();
                });
        }
    }
    isStillDisplaying = false;
    counter = 1;
    startRoutine("RewardedButtonHandle");
}

void RewardedVideoButton::setButton(bool interactable, const std::string& label) {
    if (engine::Button* button = watchVideoBtn.get()) button->interactable = interactable;
    if (engine::Text* text = watchVideoBtnTxt.get()) text->text = label;
}

void RewardedVideoButton::CallRewardedVideo() {
    counter = 1;
    AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get();
    if (!manager) {
        engine::log::info(typeName(), "no ad manager: not initialised, no video");
        setButton(false, noVideoAvailableTxt);
        return;
    }
    // Registered before the video is asked for, so the reward finds its action even if it is
    // reported during the call.
    manager->rewardedSuccess = AdAction(*this, "WatchVideoSuccess");
    if (admobPriority) {
        manager->CallAdmob_Vanta_RewardeVideo();
    } else {
        manager->CallVanta_Admob_RewardeVideo();
    }
    isStillDisplaying = true;
    counter = 1;
    startRoutine("RewardedButtonHandle");
}

void RewardedVideoButton::CheckForAdAvailable() {
    counter = 1;
    startRoutine("RewardedButtonHandle");
}

// Makes up to five availability checks, with growing pauses. A lone run from counter 1 that finds
// no video asks for loads at 1 and 4, waiting 1 + 2, 3, 4, 4 + 5 and 6 seconds after its checks.
// Resetting counter to 1 gives a running routine its checks back.
engine::Routine RewardedVideoButton::RewardedButtonHandle() {
    co_await WaitForSeconds{1};
    AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get();
    if (requestsOnStart() && manager && !manager->isAdmob_Vanta_RewardedVideoAvailable()) {
        manager->RequestingAdmobRewarded();
        manager->LoadVantaRewrdedVideo();
    }
    while (counter <= 5) {
        if (!AdUtility::instance().IsInternetAvailable(world()) || isStillDisplaying) {
            setButton(false, noInternetTxt);
            diag()("IsInternetAvailable not availabel");
            co_await engine::fixedStep;
            // Skips the increment, so time spent here uses up none of the five checks.
            continue;
        }
        // Resolved anew at every check: the manager may come or go with a scene.
        manager = AdmobVantaAds_Multiple::instance.get();
        if (!manager || !manager->isAdmobInitialized) {
            setButton(false, noVideoAvailableTxt);
            // An absent or uninitialised manager costs no check either; the wait keeps the loop
            // from holding up the frame.
            co_await engine::endOfFrame;
            continue;
        }
        const bool available = admobPriority ? manager->isAdmob_Vanta_RewardedVideoAvailable()
                                             : manager->isVanta_Admob_RewardedVideoAvailable();
        if (available) {
            setButton(true, videoAvailableTxt);
            diag()(admobPriority ? "Admob_Vanta_RewardedVideoAvailable called"
                                 : "Vanta_ Admob_ RewardedVideoAvailable called");
            counter = 5;
            co_return;
        }
        setButton(false, noVideoAvailableTxt);
        if (counter == 1 || counter == 4) {
            // The priority also orders the requests, so the preferred network is asked first.
            if (admobPriority) {
                diag()("RequestingAdmob and LoadVantaRewrdedVideo as Rewarded  ");
                manager->RequestingAdmobRewarded();
                manager->LoadVantaRewrdedVideo();
            } else {
                diag()("LoadVantaRewrdedVideo and RequestingAdmobRewarded as Rewarded  ");
                manager->LoadVantaRewrdedVideo();
                manager->RequestingAdmobRewarded();
            }
            co_await WaitForSeconds{static_cast<float>(counter)};
        }
        ++counter;
        co_await WaitForSeconds{static_cast<float>(counter)};
    }
}

void RewardedVideoButton::WatchVideoSuccess() {
    if (giveCoin) {
        engine::PrefStore& prefs = world().prefs();
        // Adds to the stored balance, with a missing one read as 0: 1200 coins and a reward of 500
        // store 1700. The coins are stored before the bound actions run, so those can read the new
        // total.
        prefs.setInt(keys::kCoins, prefs.getInt(keys::kCoins, 0) + coins);
    }
    if (onRewardedSuccess.hasActions()) onRewardedSuccess.Invoke(typeName());
    isStillDisplaying = false;
    // Later notices of the same video find nothing to run.
    if (AdmobVantaAds_Multiple* manager = AdmobVantaAds_Multiple::instance.get()) {
        manager->rewardedSuccess.clear();
    }
}

void RewardedVideoButton::TetsSuccess() {
    engine::log::info(typeName(), "Succes demo event");
}

}  // namespace game
