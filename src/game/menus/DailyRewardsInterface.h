#pragma once

#include <string>
#include <vector>

#include "game/menus/DailyRewardUI.h"
#include "game/menus/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Vec2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The daily-reward panel: one cell per day, the claim button, the reward pop-up and the
// countdown to the next prize, over the rules of `DailyRewards`.
class DailyRewardsInterface : public engine::Component {
    MM_COMPONENT(DailyRewardsInterface, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DailyRewardsInterface>& t);

    static constexpr char kClaimNow[] = "CLAIM YOUR REWARD NOW!";

    engine::Ref<engine::GameObject> canvas;   // the panel's canvas object
    engine::TemplateRef dailyRewardTemplate;  // a cell, with a DailyRewardUI
    bool isDebug = false;
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
    engine::Ref<engine::GameObject> panelReward;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::Button> buttonCloseReward, buttonClaim, buttonClose, buttonCloseWindow;
    engine::Ref<engine::Text> textTimeDue;
    engine::Ref<engine::GameObject> dailyRewardsGroup;  // the row the cells are laid out in
    engine::Ref<engine::RectTransform> scrollRect;      // the view the row scrolls in
    // From one cell's place to the next in the row, in reference pixels.
    engine::Vec2 cellSpacing{150, 0};
    bool readyToClaim = false;
    std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
    engine::Ref<DailyRewards> dailyRewards;  // empty: DailyRewards.instance

    void start() override;
    void update() override;
    void onDisable() override;

    void UpdateUI();
    void OnClaimPrize(int day);
    void Updated_Coins(int day);
    void OnInitialize(bool error, std::string message);
    // Scrolls the row so the day to claim (else the next one) is in view.
    void SnapToReward();
    // Half a second after start, once the panel has settled, snaps the row again.
    void LateCanvas();

  private:
    void buildCalendar();
    void bindButtons();
    void checkCountdown();

    bool initialized_ = false;
    int claimListener_ = 0;
    int initializeListener_ = 0;
};

}  // namespace game
