// The daily-reward calendar on a small menu scene, with the wall clock moved the way
// --clock-offset-hours moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include <chrono>
#include <string>

#include "content/SceneKit.h"
#include "game/GameTypes.h"
#include "game/menus/DailyRewardUI.h"
#include "game/menus/DailyRewards.h"
#include "game/menus/DailyRewardsInterface.h"
#include "game/menus/VehicleSelection.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace std::chrono;
using engine::GameObject;
using game::DailyRewardUI;
using State = DailyRewardUI::DailyRewardState;
namespace keys = game::keys;
namespace kit = content::kit;

// 09:00 on 1 May 2024, the zero point for the hours given to launch. The claim times written out
// as text further down name this same instant, so the two must be changed together.
const engine::WallTime kFirstLaunch =
    engine::WallTime(sys_days(year(2024) / 5 / 1).time_since_epoch()) + hours(9);

using game::VehicleSelection;

// A test first puts stored values and the flags in place, then calls launch, which moves the
// clock, builds the menu and runs a frame. The preferences belong to the world and outlast a
// launch, which is how a later launch sees an earlier claim. The pointers below are filled by
// build and replaced at each launch, so read them again through the members afterwards.
class Calendar : public ::testing::Test {
  protected:
    engine::World world;
    // Both flags are read while the scene is built, so they have to be set before launch.
    bool withManager = true;
    bool withCoinPanel = false;
    game::DailyRewards* rewards = nullptr;
    game::DailyRewardsInterface* panel = nullptr;
    engine::Text* timeDue = nullptr;
    engine::Text* prize = nullptr;
    engine::Button* claim = nullptr;
    GameObject* calendar = nullptr;
    VehicleSelection* coinPanel = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        // The source returns a constant, so the offset set in launch is what separates one launch
        // from another, and results do not depend on the real date.
        engine::WallClock::of(world).setSource([] { return kFirstLaunch; });
        world.templates().add("Cell", [](GameObject& root) {
            root.addComponent<engine::RectTransform>().sizeDelta = {140, 180};
            auto& background = root.addComponent<engine::Image>();
            // Black has no green and the claim colour below is pure green, so one look at the
            // green channel tells whether a cell was painted as claimable.
            background.color = engine::Color::black();
            auto& cell = root.addComponent<DailyRewardUI>();
            cell.imageRewardBackground = &background;
            cell.textDay = &kit::text(root, "Day", "", {0, 60});
            cell.textReward = &kit::text(root, "Amount", "", {0, -60});
            cell.imageReward = &kit::image(root, "Picture", "", {0, 0}, {80, 80});
            cell.claimed = &kit::object(root, "Tick", {}, false);
            cell.imgset = &kit::object(root, "Set");
            cell.colorClaim = engine::Color::green();
        });
        world.scenes().add("Menu", -1, [this](engine::Scene& scene) { build(scene); });
    }

    void build(engine::Scene& scene) {
        // The manager can be left out to show that a claim still reaches the store without it.
        if (withManager) {
            kit::root(scene, "Prefs").addComponent<game::playerPreferenceManagerScript>();
        }
        if (withCoinPanel) coinPanel = &kit::root(scene, "Robots").addComponent<VehicleSelection>();
        rewards = &kit::root(scene, "Rewards").addComponent<game::DailyRewards>();
        for (int day = 1; day <= 7; ++day) {
            // Day 1 goes in at index 0. Taking the amounts from coinsForDay keeps this calendar in
            // step with the table that has its own test below.
            rewards->rewards.push_back({"Coins", game::DailyRewards::coinsForDay(day), "coin"});
        }
        // The panel's controller stays shown while the menu lives; its canvas comes and goes.
        panel = &kit::root(scene, "CalendarControl").addComponent<game::DailyRewardsInterface>();
        // The canvas starts hidden, so finding it shown after a launch means that the panel opened
        // it.
        calendar = &kit::canvas(scene, "Calendar", 5, false);
        panel->canvas = calendar;
        panel->dailyRewardTemplate = {"Cell"};
        panel->dailyRewardsGroup = &kit::panel(*calendar, "Days", {0, 0}, {1100, 200});
        panel->panelReward = &kit::panel(*calendar, "Prize", {0, 0}, {400, 200}, false);
        panel->textReward = prize = &kit::text(*panel->panelReward, "Text", "", {0, 0});
        panel->imageReward = &kit::image(*panel->panelReward, "Picture", "", {0, 60}, {60, 60});
        panel->textTimeDue = timeDue = &kit::text(*calendar, "Due", "", {0, -200});
        // The kit's button helper wants a target and a method name, so UpdateUI is passed as a
        // filler and its binding is cleared below. Left in place, it would run on a press besides
        // the handler that the panel adds.
        panel->buttonClaim = claim =
            &kit::button(*calendar, "Claim", "CLAIM", {0, -280}, *panel, "UpdateUI");
        claim->onClick.clearBindings();  // the panel binds it itself
        panel->buttonClose =
            &kit::button(*calendar, "Close", "CLOSE", {200, -280}, *panel, "UpdateUI");
        panel->buttonClose->onClick.clearBindings();
    }

    // A launch `hours` after the first one, as --clock-offset-hours gives it.
    void launch(double hoursLater) {
        // The offset counts from the first launch, not from the previous one: launch(30) followed
        // by launch(31) is one hour later. It is set before the load so that the components
        // already see the moved clock when they start.
        engine::WallClock::of(world).setOffsetHours(hoursLater);
        ASSERT_TRUE(world.scenes().loadNow("Menu"));
        world.advanceFrames(1);
    }
    int coins() { return world.prefs().getInt(keys::kTotalGolds); }
    // Days count from 1 and cells from 0. The day must be 1 to 7 and a launch must have made the
    // cells; day 0 would turn into a huge index.
    State stateOf(int day) { return panel->dailyRewardsUI[static_cast<size_t>(day - 1)]->state; }
    // Claims the day on offer and closes the pop-up.
    void claimToday() {
        // A failed ASSERT leaves only this helper, so the calling test still runs its own checks
        // afterwards.
        ASSERT_TRUE(claim->gameObject().activeSelf());
        ASSERT_TRUE(claim->press());
        world.advanceFrames(1);
    }
};

// Follows one claim from the offer to the store: the state before it, the look of the cells, then
// the payment, the prize text and the two stored values that later launches depend on.
TEST_F(Calendar, FirstLaunchOffersDayOneAndClaimingItPays200) {
    launch(0);
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_TRUE(calendar->activeSelf());
    EXPECT_EQ(timeDue->text, game::DailyRewardsInterface::kClaimNow);
    ASSERT_EQ(panel->dailyRewardsUI.size(), 7u);
    EXPECT_EQ(stateOf(1), State::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(stateOf(2), State::UNCLAIMED_UNAVAILABLE);
    // The days to come keep the colour the cell was made with; today's is the claim colour.
    auto background = [&](int day) {
        return panel->dailyRewardsUI[static_cast<size_t>(day - 1)]->imageRewardBackground->color;
    };
    EXPECT_EQ(background(2).g, 0);
    EXPECT_EQ(background(1).g, 1);
    // The seventh cell is laid out differently from the first: full scale against 0.6, with its
    // imgset object moved to -100.
    const DailyRewardUI& seventh = *panel->dailyRewardsUI[6];
    EXPECT_EQ(seventh.textDay->text, "Day 7");
    EXPECT_EQ(seventh.textReward->text, "3000");
    EXPECT_FLOAT_EQ(seventh.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->dailyRewardsUI[0]->transform().localScale().x, 0.6f);
    EXPECT_EQ(seventh.imgset->transform().localPosition().y, -100);

    claimToday();
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(panel->panelReward->activeSelf());
    EXPECT_EQ(prize->text, "You got 200 Coins!");
    // Zero means that nothing is on offer. The claimed day is kept apart from this in lastReward,
    // which is stored as 1 below.
    EXPECT_EQ(rewards->availableReward, 0);
    EXPECT_EQ(stateOf(1), State::CLAIMED);
    EXPECT_TRUE(panel->dailyRewardsUI[0]->claimed->activeSelf());
    EXPECT_FALSE(claim->gameObject().activeSelf());
    EXPECT_TRUE(panel->buttonClose->gameObject().activeSelf());
    EXPECT_EQ(world.prefs().getInt(keys::kLastReward), 1);
    // Parsing the stored text must give back the exact instant, since the wait for the next day is
    // measured from it.
    EXPECT_EQ(engine::parseRoundTrip(world.prefs().getString(keys::kLastRewardTime)), kFirstLaunch);
}

// The next reward comes 24 hours after the claim, so 10 hours later 14 remain. Another 61 seconds
// take 14:00:00 to 13:58:59, which borrows from the minutes and the hours at once.
TEST_F(Calendar, TenHoursLaterTheCountdownShowsFourteenHoursAndCountsDown) {
    launch(0);
    claimToday();
    // Kept to show that neither a new launch nor the running countdown rewrites the claim time; if
    // they did, the wait would start over.
    const std::string claimedAt = world.prefs().getString(keys::kLastRewardTime);
    launch(10);
    EXPECT_EQ(rewards->availableReward, 0);
    EXPECT_FALSE(calendar->activeSelf());  // nothing to claim and not kept open
    EXPECT_EQ(timeDue->text, "Come back in 14:00:00 for your next reward");
    world.advanceSeconds(61);
    EXPECT_EQ(timeDue->text, "Come back in 13:58:59 for your next reward");
    EXPECT_EQ(world.prefs().getString(keys::kLastRewardTime), claimedAt);
}

// At 30 hours the run goes on from day 3 to day 4. The launch itself adds a bonus of 4 coins, 1000
// to 1004, and the claim then adds the day's 500, giving 1504.
TEST_F(Calendar, ThirtyHoursAfterDayThreeDayFourPaysFourCoinsOnceThenFiveHundred) {
    world.prefs().setInt(keys::kLastReward, 3);
    world.prefs().setString(keys::kLastRewardTime, engine::formatRoundTrip(kFirstLaunch));
    world.prefs().setInt(keys::kTotalGolds, 1000);
    withCoinPanel = true;
    launch(30);
    EXPECT_EQ(rewards->availableReward, 4);
    EXPECT_EQ(coins(), 1004);
    EXPECT_EQ(coinPanel->totalGOld, 1004);  // the vehicle panel shows the new balance
    EXPECT_EQ(stateOf(3), State::CLAIMED);
    EXPECT_EQ(stateOf(4), State::UNCLAIMED_AVAILABLE);

    // Pausing, resuming and launching again find the same day: no second bonus.
    world.setPaused(true);
    world.setPaused(false);
    // One hour further on, day 4 is still the day on offer, and its bonus has already been paid.
    launch(31);
    EXPECT_EQ(coins(), 1004);

    claimToday();
    EXPECT_EQ(coins(), 1504);
    // The vehicle panel keeps its own copy of the total, so it has to be refreshed by the claim as
    // well as by the bonus.
    EXPECT_EQ(coinPanel->totalGOld, 1504);
    EXPECT_EQ(prize->text, "You got 500 Coins!");
}

// 50 hours is more than two days after the claim, so the run is broken: the last claimed day falls
// back to 0, the fifth cell loses its claimed state, and day 1 is offered without a bonus.
TEST_F(Calendar, FiftyHoursAwayStartsOverAtDayOne) {
    world.prefs().setInt(keys::kLastReward, 5);
    world.prefs().setString(keys::kLastRewardTime, engine::formatRoundTrip(kFirstLaunch));
    engine::LogCapture log;
    launch(50);
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_EQ(rewards->lastReward, 0);
    EXPECT_TRUE(log.contains(" Prize reset "));
    EXPECT_EQ(stateOf(5), State::UNCLAIMED_UNAVAILABLE);
    EXPECT_EQ(coins(), 0);
}

// The claim is 25 hours old, so the run is unbroken, but there is no day 8 and the count wraps to
// day 1.
TEST_F(Calendar, AfterDaySevenTheNextDayOffersDayOne) {
    world.prefs().setInt(keys::kLastReward, 7);
    world.prefs().setString(keys::kLastRewardTime, engine::formatRoundTrip(kFirstLaunch));
    launch(25);
    EXPECT_EQ(rewards->availableReward, 1);
    EXPECT_EQ(coins(), 0);  // a new cycle pays no bonus
    claimToday();
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(world.prefs().getInt(keys::kLastReward), 1);
}

TEST_F(Calendar, DamagedOrFutureClaimTimesAreHandledSoundly) {
    struct Case {
        const char* stored;
        double hours;
        int available;
    };
    // Unreadable text counts as never claimed; a clock set back before the claim is "not
    // yet", however far back.
    for (const Case& c : {Case{"last tuesday", 0, 1}, Case{"2024-05-01T09:00:00+00:00", -30, 0},
                          Case{"2024-05-01T09:00:00+00:00", -60, 0}}) {
        SCOPED_TRACE(c.stored);
        // The cases share one world, so both values are written anew before each launch.
        world.prefs().setInt(keys::kLastReward, 3);
        world.prefs().setString(keys::kLastRewardTime, c.stored);
        engine::LogCapture log;
        launch(c.hours);
        EXPECT_EQ(rewards->availableReward, c.available);
        EXPECT_EQ(coins(), 0);
        if (c.available == 1) {
            EXPECT_TRUE(log.contains("the stored LastRewardTime 'last tuesday' is not a date"));
            // The stored day 3 is dropped together with its unreadable time, so its cell does not
            // show as claimed.
            EXPECT_EQ(stateOf(3), State::UNCLAIMED_UNAVAILABLE);
        }
    }
}

// A stored clock offset the clock cannot hold (a damaged store) counts as none, and says so.
TEST_F(Calendar, AStoredOffsetTheClockCannotTakeCountsAsNone) {
    // The two ends of int are far more hours than the clock's time type can take, one in each
    // direction.
    for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        // Removes what the previous round stored, so that day 1 is on offer for the same reason
        // both times.
        world.prefs().deleteAll();
        world.prefs().setInt(keys::kDebugTime, stored);
        engine::LogCapture log;
        launch(0);
        EXPECT_EQ(rewards->debugTime, std::chrono::hours(0));
        EXPECT_EQ(rewards->availableReward, 1);
        // The message carries the rejected number, which ties it to this round's value.
        EXPECT_TRUE(log.contains("the stored DebugTime " + std::to_string(stored) +
                                 " hours is out of range"));
    }
}

TEST_F(Calendar, WithoutAPreferenceManagerTheCoinsGoToTheStore) {
    // Leaves the manager out of the scene, so the 200 coins can get to the stored total only by
    // the direct way.
    withManager = false;
    launch(0);
    claimToday();
    EXPECT_EQ(coins(), 200);
}

// A listener added after the calendar has initialised must still be told, and told once. The test
// does not fix when the call comes, only that there has been exactly one after three more frames.
TEST_F(Calendar, ThePanelStartedAfterTheCalendarIsStillInitialisedOnce) {
    launch(0);
    int calls = 0;
    rewards->listenOnInitialize([&](bool error, std::string) {
        EXPECT_FALSE(error);
        ++calls;
    });
    world.advanceFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Calendar, TheNextDayComingWhileThePanelIsOpenCanBeClaimed) {
    launch(0);
    claimToday();
    // Moves the claim back to 24 hours less 2 seconds ago, so day 2 is due in 2 seconds: still
    // closed after one second, open after three.
    world.prefs().setString(keys::kLastRewardTime,
                            engine::formatRoundTrip(kFirstLaunch - hours(24) + seconds(2)));
    // The scene is not loaded again, so the changed claim time has to be read with CheckRewards
    // before UpdateUI can show it.
    rewards->CheckRewards();
    panel->UpdateUI();
    world.advanceSeconds(1);
    EXPECT_EQ(rewards->availableReward, 0);
    world.advanceSeconds(2);
    EXPECT_EQ(rewards->availableReward, 2);
    EXPECT_TRUE(claim->gameObject().activeSelf());
    EXPECT_EQ(timeDue->text, game::DailyRewardsInterface::kClaimNow);
}

// The claim button is hidden after a claim, so ClaimPrize is called directly. The refusal
// therefore sits in the calendar itself and not just in the panel.
TEST_F(Calendar, ClaimingTwiceIsRefused) {
    launch(0);
    claimToday();
    engine::LogCapture log;
    rewards->ClaimPrize();
    EXPECT_TRUE(log.contains("Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ(coins(), 200);
}

TEST(DailyRewardsText, TimesAndRewardsAreFormattedForThePanel) {
    game::DailyRewards rewards;
    EXPECT_EQ(rewards.GetFormattedTime(hours(14)), "14:00:00");
    // Fractions of a second are cut off, not rounded: 999 milliseconds more still read as
    // 13:59:59. Hours do not roll over into days either, as the 54 below shows.
    EXPECT_EQ(rewards.GetFormattedTime(hours(13) + minutes(59) + seconds(59) + milliseconds(999)),
              "13:59:59");
    EXPECT_EQ(rewards.GetFormattedTime(hours(54) + seconds(5)), "54:00:05");
    // Days 0 and 8 lie just outside the calendar and give 0 coins.
    const std::pair<int, int> coins[] = {{0, 0},    {1, 200},  {2, 250},  {3, 300}, {4, 500},
                                         {5, 1000}, {6, 1500}, {7, 3000}, {8, 0}};
    for (const auto& [day, amount] : coins) {
        EXPECT_EQ(game::DailyRewards::coinsForDay(day), amount) << day;
    }
}

// Initialize is run three times on one cell, so each text must fully replace the last. An amount
// of 0 is left out, which makes the third case show the bare name.
TEST(DailyRewardCell, ShowsTheAmountTheNameOrBoth) {
    engine::World world;
    GameObject& o = world.createObject("Cell");
    auto& cell = o.addComponent<DailyRewardUI>();
    // The cell's other references stay empty, so Initialize has to manage with a text alone.
    cell.textReward = &kit::text(o, "Amount", "", {0, 0});
    struct Case {
        game::Reward reward;
        bool showName;
        const char* text;
    };
    for (const Case& c :
         {Case{{"Coins", 500, ""}, false, "500"}, Case{{"Coins", 500, ""}, true, "500 Coins"},
          Case{{"Mystery box", 0, ""}, true, "Mystery box"}}) {
        cell.reward = c.reward;
        cell.showRewardName = c.showName;
        cell.Initialize();
        EXPECT_EQ(cell.textReward->text, c.text);
    }
}

}  // namespace
