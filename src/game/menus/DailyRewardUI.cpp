#include "game/menus/DailyRewardUI.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

void DailyRewardUI::describe(engine::TypeBuilder<DailyRewardUI>& t) {
    MM_FIELDS(t, showRewardName, textDay, textReward, imageRewardBackground, imageReward,
              colorClaim, colorUnclaimed, day, reward, state, claimed, imgset);
    MM_OPS(t, Initialize, Refresh);
}

void DailyRewardUI::awake() {
    takeUnclaimedColour();
}

// A cell made under a hidden calendar is refreshed before it is first shown and created:
// the colour it was made with is taken then, before the first refresh paints over it.
void DailyRewardUI::takeUnclaimedColour() {
    if (unclaimedColourTaken_ || !imageRewardBackground) return;
    colorUnclaimed = imageRewardBackground->color;
    unclaimedColourTaken_ = true;
}

void DailyRewardUI::onEnable() {
    placeLastDayPicture();
}

void DailyRewardUI::placeLastDayPicture() {
    if (day != kLastDay || !imgset) return;
    const engine::Vec3 lowered{0, -100, 0};
    imgset->transform().setLocalPosition(lowered);
    if (auto* rect = imgset->getComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {lowered.x, lowered.y};
    }
}

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text = "Day " + std::to_string(day);
    if (textReward) {
        if (reward.reward < 1) {
            textReward->text = reward.unit;
        } else if (showRewardName) {
            textReward->text = std::to_string(reward.reward) + " " + reward.unit;
        } else {
            textReward->text = std::to_string(reward.reward);
        }
    }
    if (imageReward) imageReward->sprite = reward.sprite;
    // A cell made while the calendar is shown was enabled before it knew its day.
    if (isActiveAndEnabled()) placeLastDayPicture();
}

void DailyRewardUI::Refresh() {
    takeUnclaimedColour();
    switch (state) {
        case DailyRewardState::CLAIMED:
            if (imageRewardBackground) imageRewardBackground->color = colorClaim;
            if (claimed) claimed->setActive(true);
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE:
            if (imageRewardBackground) imageRewardBackground->color = colorUnclaimed;
            break;
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            if (imageRewardBackground) imageRewardBackground->color = colorClaim;
            break;
    }
    // A new cycle starts the days over: their claimed marks go.
    if (state != DailyRewardState::CLAIMED && claimed) claimed->setActive(false);
}

}  // namespace game
