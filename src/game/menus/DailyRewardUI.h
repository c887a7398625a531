#pragma once

#include "game/menus/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One cell of the daily-reward calendar: its day, its prize and whether it is claimed,
// claimable now or still to come.
class DailyRewardUI : public engine::Component {
    MM_COMPONENT(DailyRewardUI, engine::Component)

  public:
    enum class DailyRewardState : int {
        UNCLAIMED_AVAILABLE = 0,
        UNCLAIMED_UNAVAILABLE = 1,
        CLAIMED = 2
    };
    // The last day's cell shows its picture lower down.
    static constexpr int kLastDay = 7;

    static void describe(engine::TypeBuilder<DailyRewardUI>& t);

    bool showRewardName = false;
    engine::Ref<engine::Text> textDay, textReward;
    engine::Ref<engine::Image> imageRewardBackground, imageReward;
    engine::Color colorClaim = engine::Color::white();
    engine::Color colorUnclaimed = engine::Color::white();
    int day = 0;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    engine::Ref<engine::GameObject> claimed, imgset;

    void awake() override;
    void onEnable() override;
    // Shows the day and the prize.
    void Initialize();
    // Shows the state.
    void Refresh();

  private:
    void placeLastDayPicture();
    void takeUnclaimedColour();

    bool unclaimedColourTaken_ = false;
};

}  // namespace game
