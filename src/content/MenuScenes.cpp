/*
 * Supplies the daily-reward calendar's day cell as a template on the world's template store. Its
 * builder lays out the background, texts and pictures with the scene kit and gives DailyRewardUI
 * pointers to them, so that component works on ready-made parts. Day, amount and prize picture
 * start empty.
 */
#include "content/MenuScenes.h"

#include "content/SceneKit.h"
#include "game/menus/DailyRewardUI.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

const engine::Color kCellColour{0.12f, 0.18f, 0.3f, 1.0f};
const engine::Color kClaimColour{0.18f, 0.55f, 0.3f, 1.0f};
const engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};

// One day of the calendar: the day, the prize's picture and amount, a tick once claimed.
void dailyRewardCell(engine::GameObject& root) {
    root.addComponent<engine::RectTransform>().sizeDelta = {170, 220};
    auto& background = root.addComponent<engine::Image>();
    background.color = kCellColour;
    auto& cell = root.addComponent<game::DailyRewardUI>();
    cell.imageRewardBackground = &background;
    cell.colorClaim = kClaimColour;
    cell.textDay = &kit::text(root, "Day", "", {0, 82}, 30, {160, 44});
    // The prize picture hangs under Set while the amount hangs from the root, so imgset reaches
    // the picture without the amount.
    engine::GameObject& set = kit::object(root, "Set");
    cell.imgset = &set;
    cell.imageReward = &kit::image(set, "Picture", "", {0, 6}, {92, 92});
    cell.textReward = &kit::text(root, "Amount", "", {0, -70}, 32, {160, 44});
    cell.textReward->color = kGold;
    cell.claimed = &kit::image(root, "Claimed", "check", {54, 82}, {46, 46}).gameObject();
    // The tick starts hidden, so a new cell reads as unclaimed.
    cell.claimed->setActive(false);
}

}  // namespace

void registerMenuTemplates(engine::World& world) {
    world.templates().add(kDailyRewardCell, dailyRewardCell);
}

}  // namespace content
