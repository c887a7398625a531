#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/sdk/WallClock.h"
#include "platform/ui/Signal.h"

namespace game {

// One day's prize as the calendar shows it.
struct Reward {
    static constexpr std::string_view kRecordName = "Reward";
    static void describe(engine::RecordBuilder<Reward>& r) { MM_FIELDS(r, unit, reward, sprite); }

    std::string unit;  // the prize's name, such as a currency word
    int reward = 0;    // the amount shown; 0: the prize has no amount
    std::string sprite;
};

// The daily-reward calendar's clock and rules: day 1 on the first visit, the next day when
// the player comes back 24 to 48 hours after the last claim, day 1 again after a longer
// absence or after the last day. The claim and its time are kept in the preference store;
// the time comes from the wall clock service, never the frame clock.
class DailyRewards : public engine::Component {
    MM_COMPONENT(DailyRewards, engine::Component)

  public:
    using TimeSpan = engine::Ticks;

    static void describe(engine::TypeBuilder<DailyRewards>& t);
    static inline engine::Ref<DailyRewards> instance;

    // Coins credited for claiming a day, whatever amounts the rewards show; 0 past day 7.
    static int coinsForDay(int day);

    std::vector<Reward> rewards;  // day n is entry n - 1
    engine::WallTime lastRewardTime{};
    int availableReward = 0;  // 0: nothing to claim now
    int lastReward = 0;       // 0: none claimed in this cycle
    bool keepOpen = false;
    engine::Signal<int> onClaimPrize;
    TimeSpan debugTime{0};  // moved only by the development buttons
    engine::WallTime now{};
    bool isInitialized = false;
    bool isSingleton = false;
    bool isErrorConnect = false;
    std::string errorMessage;
    engine::Signal<bool, std::string> onInitialize;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    void CheckRewards();
    void ClaimPrize();
    // An empty reward, with a warning, for a day outside 1..number of days.
    Reward GetReward(int day) const;
    // How long until the next prize.
    TimeSpan GetTimeDifference() const;
    // Forgets the last day claimed.
    void Reset();
    // "HH:MM:SS" of whole seconds; more than 23 hours stay in the hours.
    std::string GetFormattedTime(TimeSpan span) const;

    // Adds a listener to `onInitialize`. Once the calendar has started, a listener added
    // later is run at once with what it was started with.
    int listenOnInitialize(std::function<void(bool, std::string)> listener);

  private:
    void readClock();
    void payNewDayBonus(int day, const std::string& claimTime);
    std::string describeReward(int day) const;

    bool duplicate_ = false;  // a second singleton, going away
    bool initializeRaised_ = false;
    engine::WallTime clockRead_{};
    double clockReadAt_ = 0;  // unscaled seconds when the clock was read
};

// Credits coins to the balance: through the preference manager when one is live, else
// straight to the store; then the vehicle panel's coin texts, where that panel exists.
void creditCoins(engine::World& world, int coins);

}  // namespace game
