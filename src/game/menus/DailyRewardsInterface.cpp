/*
 * Draws the daily-reward calendar and turns button clicks into calls on DailyRewards, which holds
 * the rules. start builds the cells and adds the listeners; the calendar's start signal then leads
 * to OnInitialize, which may open the canvas and lets update run the countdown. UpdateUI copies
 * availableReward and lastReward into the cells, so the panel shows a change to those values only
 * once it has run. It also sets readyToClaim, and while that is true the countdown rests.
 */
#include "game/menus/DailyRewardsInterface.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr float kSmallCellScale = 0.6f;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

}  // namespace

void DailyRewardsInterface::describe(engine::TypeBuilder<DailyRewardsInterface>& t) {
    MM_FIELDS(t, canvas, dailyRewardTemplate, isDebug, panelDebug, buttonAdvanceDay,
              buttonAdvanceHour, buttonReset, buttonReloadScene, panelReward, textReward,
              imageReward, buttonCloseReward, buttonClaim, buttonClose, buttonCloseWindow,
              textTimeDue, dailyRewardsGroup, scrollRect, cellSpacing, readyToClaim, dailyRewardsUI,
              dailyRewards);
    MM_OPS(t, UpdateUI, OnClaimPrize, Updated_Coins, OnInitialize, SnapToReward, LateCanvas);
}

void DailyRewardsInterface::start() {
    if (!dailyRewards) dailyRewards = DailyRewards::instance;
    if (!dailyRewards) {
        engine::log::error("DailyRewardsInterface", "no DailyRewards to show");
        return;
    }
    // The cells must exist before listenOnInitialize is called below: when the calendar has
    // already started, it runs OnInitialize at once, and that draws them.
    buildCalendar();
    show(panelDebug, isDebug);
    show(buttonClose, false);
    bindButtons();

    dailyRewards->CheckRewards();
    engine::Ref<DailyRewardsInterface> self(this);
    claimListener_ = dailyRewards->onClaimPrize.addListener([self](int day) {
        if (DailyRewardsInterface* panel = self.get()) panel->OnClaimPrize(day);
    });
    initializeListener_ = dailyRewards->listenOnInitialize([self](bool error, std::string message) {
        if (DailyRewardsInterface* panel = self.get())
            panel->OnInitialize(error, std::move(message));
    });
}

void DailyRewardsInterface::onDisable() {
    // The calendar can outlive the panel, as a singleton kept across scene loads, so both
    // listeners are taken off it here. It is null when start found none.
    if (!dailyRewards) return;
    dailyRewards->onClaimPrize.removeListener(claimListener_);
    dailyRewards->onInitialize.removeListener(initializeListener_);
}

void DailyRewardsInterface::buildCalendar() {
    if (!dailyRewardsGroup) {
        engine::log::error("DailyRewardsInterface", "no dailyRewardsGroup to put the days in");
        return;
    }
    const int days = static_cast<int>(dailyRewards->rewards.size());
    // Centres the row on zero: with 7 days and a spacing of 150, middle is 3, so day 1 sits at
    // -450, day 4 at 0 and day 7 at 450.
    const float middle = static_cast<float>(days - 1) / 2.0f;
    for (int day = 1; day <= days; ++day) {
        engine::GameObject* cell = world().instantiate(
            dailyRewardTemplate, {}, engine::Quat::identity(), &dailyRewardsGroup->transform());
        if (!cell) return;  // the engine said why
        auto* ui = cell->getComponent<DailyRewardUI>();
        if (!ui) {
            engine::log::error("DailyRewardsInterface", "the template " + dailyRewardTemplate.name +
                                                            " has no DailyRewardUI");
            world().destroy(*cell);
            return;
        }
        // The full-size cell is the fixed day 7, whatever the number of rewards.
        const float scale = day < DailyRewardUI::kLastDay ? kSmallCellScale : 1.0f;
        cell->transform().setLocalScale({scale, scale, scale});
        if (auto* rect = cell->getComponent<engine::RectTransform>()) {
            rect->anchoredPosition = cellSpacing * (static_cast<float>(day - 1) - middle);
        }
        ui->day = day;
        ui->reward = dailyRewards->GetReward(day);
        ui->Initialize();
        dailyRewardsUI.push_back(ui);
    }
}

void DailyRewardsInterface::bindButtons() {
    engine::Ref<DailyRewardsInterface> self(this);
    // Wraps each action in the checks they share: an unassigned button is skipped, and a click
    // counts only while both the panel and its calendar are alive.
    auto on = [self](const engine::Ref<engine::Button>& button, auto action) {
        if (!button) return;
        button->onClick.addListener([self, action] {
            if (DailyRewardsInterface* panel = self.get(); panel && panel->dailyRewards) {
                action(*panel, *panel->dailyRewards);
            }
        });
    };
    on(buttonClaim, [](DailyRewardsInterface& panel, DailyRewards& rewards) {
        // For an available prize, ClaimPrize runs OnClaimPrize before it returns, so the pop-up is
        // open and the coins are credited by then. UpdateUI afterwards marks the cell claimed and
        // swaps the claim button for the close button.
        rewards.ClaimPrize();
        panel.readyToClaim = false;
        panel.UpdateUI();
    });
    on(buttonCloseReward,
       [](DailyRewardsInterface& panel, DailyRewards&) { show(panel.panelReward, false); });
    auto close = [](DailyRewardsInterface& panel, DailyRewards&) { show(panel.canvas, false); };
    on(buttonClose, close);
    on(buttonCloseWindow, close);
    // Development buttons.
    on(buttonAdvanceDay, [](DailyRewardsInterface& panel, DailyRewards& rewards) {
        // Only the offset moves here. The countdown shrinks with it, and when it reaches zero
        // checkCountdown calls CheckRewards, which is what makes the next day claimable.
        rewards.debugTime += std::chrono::hours(24);
        panel.UpdateUI();
    });
    on(buttonAdvanceHour, [](DailyRewardsInterface& panel, DailyRewards& rewards) {
        rewards.debugTime += std::chrono::hours(1);
        panel.UpdateUI();
    });
    on(buttonReset, [](DailyRewardsInterface& panel, DailyRewards& rewards) {
        rewards.Reset();
        rewards.debugTime = DailyRewards::TimeSpan::zero();
        rewards.CheckRewards();
        panel.UpdateUI();
    });
    on(buttonReloadScene, [](DailyRewardsInterface& panel, DailyRewards&) {
        panel.world().scenes().load(panel.world().scenes().active().name());
    });
}

// On an error initialized_ stays false, so update leaves the countdown alone and the canvas is not
// opened.
void DailyRewardsInterface::OnInitialize(bool error, std::string message) {
    if (error) {
        engine::log::warn("DailyRewardsInterface", "the calendar cannot start: " + message);
        return;
    }
    if (!dailyRewards) return;
    initialized_ = true;
    UpdateUI();
    if (dailyRewards->availableReward > 0 || dailyRewards->keepOpen) show(canvas, true);
    invoke("LateCanvas", 0.5f);
    SnapToReward();
    checkCountdown();
}

void DailyRewardsInterface::update() {
    if (initialized_) checkCountdown();
}

void DailyRewardsInterface::checkCountdown() {
    if (readyToClaim || !dailyRewards) return;
    const DailyRewards::TimeSpan left = dailyRewards->GetTimeDifference();
    if (std::chrono::duration_cast<std::chrono::seconds>(left).count() <= 0) {
        // The next day has come while the panel was open: look again, so it can be claimed.
        dailyRewards->CheckRewards();
        // UpdateUI replaces this with the real answer. The cast to seconds drops fractions, so 0.4
        // seconds left already counts as zero; CheckRewards may then still find nothing,
        // readyToClaim goes back to false and the next frame looks again.
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
    } else if (textTimeDue) {
        textTimeDue->text =
            "Come back in " + dailyRewards->GetFormattedTime(left) + " for your next reward";
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    bool available = false;
    for (const auto& cell : dailyRewardsUI) {
        if (!cell) continue;
        using State = DailyRewardUI::DailyRewardState;
        // With lastReward 2 and availableReward 3, cells 1 and 2 become claimed, 3 available and
        // the later ones unavailable. An availableReward of 0 matches no cell, as days start at 1.
        if (cell->day == dailyRewards->availableReward) {
            cell->state = State::UNCLAIMED_AVAILABLE;
            available = true;
        } else if (cell->day <= dailyRewards->lastReward) {
            cell->state = State::CLAIMED;
        } else {
            cell->state = State::UNCLAIMED_UNAVAILABLE;
        }
        cell->Refresh();
    }
    show(buttonClaim, available);
    show(buttonClose, !available);
    if (available) {
        SnapToReward();
        if (textTimeDue) textTimeDue->text = kClaimNow;
    }
    readyToClaim = available;
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    show(panelReward, true);
    // The coins credited come from coinsForDay, while the text below is built from the reward
    // entry and leaves the number out when its amount is 0.
    Updated_Coins(day);
    if (!dailyRewards) return;
    const Reward reward = dailyRewards->GetReward(day);
    if (imageReward) imageReward->sprite = reward.sprite;
    if (textReward) {
        textReward->text =
            reward.reward > 0 ? "You got " + std::to_string(reward.reward) + " " + reward.unit + "!"
                              : "You got " + reward.unit + "!";
    }
}

void DailyRewardsInterface::Updated_Coins(int day) {
    const int coins = DailyRewards::coinsForDay(day);
    if (coins > 0) creditCoins(world(), coins);
}

void DailyRewardsInterface::SnapToReward() {
    if (!dailyRewards || !scrollRect || !dailyRewardsGroup || dailyRewardsUI.empty()) return;
    auto* row = dailyRewardsGroup->getComponent<engine::RectTransform>();
    if (!row) return;
    // The day to claim, else the next one to come.
    const int available = dailyRewards->availableReward;
    const int target = available > 0 ? available : dailyRewards->lastReward + 1;
    const DailyRewardUI* cell = nullptr;
    for (const auto& c : dailyRewardsUI) {
        // The first live cell is the fallback, and the target day replaces it. After day 7 of 7 is
        // claimed the target is 8, which no cell has, so the row goes to day 1.
        if (c && (!cell || c->day == target)) cell = c.get();
    }
    if (!cell) return;
    const auto* cellRect = cell->getComponent<engine::RectTransform>();
    if (!cellRect) return;
    const float span = std::abs(cellSpacing.x) * static_cast<float>(dailyRewardsUI.size() - 1) +
                       cellRect->sizeDelta.x;
    // The farthest the row may move either way before empty space shows past its end cell: a span
    // of 1000 in a view of 600 gives 200. Day 1 at -450 asks for 450 and is held at 200; a row
    // narrower than the view gets 0 and stays centred.
    const float room = std::max(0.0f, (span - scrollRect->sizeDelta.x) / 2.0f);
    row->anchoredPosition.x = std::clamp(-cellRect->anchoredPosition.x, -room, room);
}

void DailyRewardsInterface::LateCanvas() {
    SnapToReward();
}

}  // namespace game
