/*
 * Works out which day's prize can be claimed from the stored claim time and the current time, and
 * records the claim. start reads the wall clock, update carries now forward from that reading, and
 * CheckRewards turns now, debugTime and the stored values into availableReward and lastReward. The
 * preference store is the lasting state: CheckRewards reloads lastReward from it on every call, so
 * a change to that field alone does not last.
 */
#include "game/menus/DailyRewards.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "game/progress/PrefKeys.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

using namespace std::chrono;

// A stored clock offset beyond what the wall clock takes is damage (the clock's ticks would
// overflow on it); it counts as none.
hours storedDebugTime(const engine::PrefStore& prefs) {
    const int stored = prefs.getInt(keys::kDebugTime);
    // Widening to double before std::abs matters: the smallest int has no positive counterpart, so
    // an integer abs would overflow on it.
    if (std::abs(static_cast<double>(stored)) <= engine::WallClock::kMaxOffsetHours) {
        return hours(stored);
    }
    engine::log::warn("DailyRewards", "the stored DebugTime " + std::to_string(stored) +
                                          " hours is out of range; the calendar uses no offset");
    return hours(0);
}

constexpr std::array<int, 7> kCoinsPerDay = {200, 250, 300, 500, 1000, 1500, 3000};
// The vehicle panel shows the balance; it is reached by name, as a scene binding would.
constexpr char kCoinPanelType[] = "VehicleSelection";
constexpr char kCoinPanelRefresh[] = "UpdateCoins";

void refreshCoinPanel(engine::World& world) {
    const engine::TypeInfo* panelType = engine::Registry::instance().find(kCoinPanelType);
    if (!panelType) return;
    engine::Component* panel = nullptr;
    world.forEachObject(
        [&](engine::GameObject& o) {
            if (o.destroyed()) return true;
            for (const auto& c : o.components()) {
                if (c->typeInfo().isA(*panelType)) {
                    panel = c.get();
                    return false;
                }
            }
            return true;
        },
        true);
    if (!panel) return;
    const engine::OpInfo* op = panelType->findOp(kCoinPanelRefresh);
    std::string error;
    if (!op) {
        engine::log::warn("DailyRewards",
                          std::string(kCoinPanelType) + " has no " + kCoinPanelRefresh);
    } else if (!op->invoke(*panel, {}, &error)) {
        engine::log::warn("DailyRewards", std::string(kCoinPanelRefresh) + ": " + error);
    }
}

double hoursOf(DailyRewards::TimeSpan span) {
    return duration<double, std::ratio<3600>>(span).count();
}

}  // namespace

void creditCoins(engine::World& world, int coins) {
    if (playerPreferenceManagerScript* manager = playerPreferenceManagerScript::instance.get()) {
        manager->SetTotalGolds(coins);
    } else {
        playerPreferenceManagerScript::addToTotal(world.prefs(), keys::kTotalGolds, coins);
    }
    refreshCoinPanel(world);
}

void DailyRewards::describe(engine::TypeBuilder<DailyRewards>& t) {
    MM_FIELDS(t, rewards, availableReward, lastReward, keepOpen, isInitialized, isSingleton,
              isErrorConnect, errorMessage);
    // Dates read as round-trip text, the clock offset in hours.
    t.readOnly<std::string>("lastRewardTime", [](const DailyRewards& d) {
        return engine::formatRoundTrip(d.lastRewardTime);
    });
    t.readOnly<std::string>("now",
                            [](const DailyRewards& d) { return engine::formatRoundTrip(d.now); });
    t.property<float>(
        "debugTime", [](const DailyRewards& d) { return static_cast<float>(hoursOf(d.debugTime)); },
        [](DailyRewards& d, float hours) {
            // NaN, infinities and offsets beyond the clock's range are ignored and leave debugTime
            // as it was; 1.5 becomes 90 minutes.
            if (std::isfinite(hours) && std::abs(hours) <= engine::WallClock::kMaxOffsetHours) {
                d.debugTime = round<TimeSpan>(duration<double, std::ratio<3600>>(hours));
            }
        });
    MM_OPS(t, CheckRewards, ClaimPrize, GetReward, GetTimeDifference, Reset, GetFormattedTime);
}

int DailyRewards::coinsForDay(int day) {
    if (day < 1 || day > static_cast<int>(kCoinsPerDay.size())) return 0;
    return kCoinsPerDay[static_cast<size_t>(day - 1)];
}

void DailyRewards::awake() {
    // Without isSingleton the latest component to awake becomes the instance. With it the first
    // one stays, across scene loads, and a later one destroys its own object; duplicate_ then
    // stops start and onApplicationPause from acting on it.
    if (!isSingleton) {
        instance = this;
        return;
    }
    if (instance && instance.get() != this) {
        duplicate_ = true;
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

// Takes the wall clock and the unscaled timer as a pair. update adds the timer's advance to the
// clock reading, so both must be renewed together.
void DailyRewards::readClock() {
    clockRead_ = engine::WallClock::of(world()).read();
    clockReadAt_ = world().time().unscaledTimePrecise();
    now = clockRead_;
}

void DailyRewards::start() {
    if (duplicate_) return;
    readClock();
    isInitialized = true;
    if (!isErrorConnect) {
        debugTime = storedDebugTime(world().prefs());
        CheckRewards();
    }
    initializeRaised_ = true;
    onInitialize.invoke(isErrorConnect, isErrorConnect ? errorMessage : std::string());
}

// Moves on by unscaled time since the clock was read, so no rounding piles up.
void DailyRewards::update() {
    if (!isInitialized) return;
    const double since = world().time().unscaledTimePrecise() - clockReadAt_;
    now = clockRead_ + round<TimeSpan>(duration<double>(since));
}

void DailyRewards::onApplicationPause(bool paused) {
    if (!isInitialized || duplicate_) return;
    // On resume the clock is read afresh before the check, so time spent suspended counts whatever
    // the timer did meanwhile.
    if (!paused) readClock();
    CheckRewards();
}

int DailyRewards::listenOnInitialize(std::function<void(bool, std::string)> listener) {
    const int id = onInitialize.addListener(listener);
    // A listener that arrives after the signal was raised would otherwise miss it; this frees
    // callers from depending on which component starts first.
    if (initializeRaised_) listener(isErrorConnect, isErrorConnect ? errorMessage : std::string());
    return id;
}

void DailyRewards::CheckRewards() {
    engine::PrefStore& prefs = world().prefs();
    const std::string claimTime = prefs.getString(keys::kLastRewardTime);
    lastReward = prefs.getInt(keys::kLastReward);
    if (claimTime.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = engine::parseRoundTrip(claimTime);
    if (!parsed) {
        engine::log::warn("DailyRewards", "the stored LastRewardTime '" + claimTime +
                                              "' is not a date; the calendar starts at day 1");
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const double h = hoursOf(now + debugTime - lastRewardTime);
    // A clock set back before the last claim is not a day gone by.
    if (h < 0) {
        // Without this branch, one hour back would give floor(-1 / 24) = -1 and fall through to
        // the reset, losing the player's place in the cycle.
        availableReward = 0;
        return;
    }
    // Whole days since the claim: 20 hours gives 0 and nothing to claim, 30 gives 1 and the next
    // day, 50 gives 2 and a return to day 1.
    const auto d = static_cast<long long>(std::floor(h / 24.0));
    const int days = static_cast<int>(rewards.size());
    if (d == 0) {
        availableReward = 0;
    } else if (d == 1) {
        // A stored day past the last one (an edited store) wraps too.
        if (lastReward >= days || lastReward < 0) {
            // With 7 rewards, a stored 7 comes here and day 1 opens a new cycle; a stored 2 takes
            // the other branch and offers day 3.
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            engine::log::debug("DailyRewards",
                               " Player can claim prize " + std::to_string(availableReward));
            payNewDayBonus(availableReward, claimTime);
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        engine::log::debug("DailyRewards", " Prize reset ");
    }
}

// The day's number in coins, once for each claim it follows: checks at start, pause and
// resume find the same day again.
void DailyRewards::payNewDayBonus(int day, const std::string& claimTime) {
    engine::PrefStore& prefs = world().prefs();
    // The claim's own time text is the mark. It is stored before the credit, so a check set off
    // while crediting would not pay again.
    if (prefs.getString(keys::kLastRewardBonus) == claimTime) return;
    prefs.setString(keys::kLastRewardBonus, claimTime);
    creditCoins(world(), day);
}

std::string DailyRewards::describeReward(int day) const {
    const Reward r = GetReward(day);
    return r.reward > 0 ? std::to_string(r.reward) + " " + r.unit : r.unit;
}

void DailyRewards::ClaimPrize() {
    if (availableReward > 0) {
        const int day = availableReward;
        // Listeners run before the claim is stored, while availableReward still holds this day.
        // The local copy keeps what is recorded below independent of any check a listener sets
        // off.
        onClaimPrize.invoke(day);
        engine::log::debug("DailyRewards", " Reward [" + describeReward(day) + "] Claimed!");
        engine::PrefStore& prefs = world().prefs();
        prefs.setInt(keys::kLastReward, day);
        // The stored time includes debugTime, so the offset is kept beside it, cut to whole hours.
        // After a claim made 24 hours ahead, a restart without the offset would see that claim in
        // the future and offer nothing.
        prefs.setString(keys::kLastRewardTime, engine::formatRoundTrip(now + debugTime));
        prefs.setInt(keys::kDebugTime, static_cast<int>(duration_cast<hours>(debugTime).count()));
    } else {
        engine::log::error("DailyRewards",
                           "Error! The player is trying to claim the same reward twice.");
    }
    // After a claim the span is about zero, so this sets availableReward to 0 and lastReward to
    // the claimed day; a second call then ends in the error branch.
    CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        engine::log::warn("DailyRewards", "no reward for day " + std::to_string(day) + " of " +
                                              std::to_string(rewards.size()));
        return {};
    }
    return rewards[static_cast<size_t>(day - 1)];
}

DailyRewards::TimeSpan DailyRewards::GetTimeDifference() const {
    // Claimed 20 hours ago gives 4 hours; from 24 hours on the result is zero or negative. It uses
    // lastRewardTime as CheckRewards last parsed it.
    return duration_cast<TimeSpan>(hours(24)) + (lastRewardTime - now - debugTime);
}

void DailyRewards::Reset() {
    // Only the day is dropped: the claim time stays stored, and the lastReward field keeps its
    // value until the next CheckRewards.
    world().prefs().deleteKey(keys::kLastReward);
}

std::string DailyRewards::GetFormattedTime(TimeSpan span) const {
    const bool negative = span < TimeSpan::zero();
    // Works on the magnitude and puts the sign in front, since negative remainders would print
    // minus signs inside the fields. 90061 seconds gives 25:01:01.
    const long long total = duration_cast<seconds>(negative ? -span : span).count();
    char text[48];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", total / 3600,
                  total / 60 % 60, total % 60);
    return text;
}

}  // namespace game
