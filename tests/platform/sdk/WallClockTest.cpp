/*
 * Checks the round-trip text form of a moment and the clock that is built on a replaceable time
 * source. formatRoundTrip and parseRoundTrip must agree to the tick, whatever offset the text
 * carries. WallClock::read() asks the source and adds the offset in hours; now() continues from
 * that reading by the world's unscaled time without asking again. A changed offset therefore shows
 * after the next read(), both in C++ and through the console paths.
 */
#include "platform/sdk/WallClock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/ConsoleError.h"
#include "platform/console/PathResolver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;
using namespace std::chrono;

namespace {

// 2024-05-01 11:45:30.1234567 UTC.
const WallTime kMoment = WallTime(sys_days(year(2024) / 5 / 1).time_since_epoch()) + hours(11) +
                         minutes(45) + seconds(30) + Ticks(1234567);

TEST(RoundTripText, WritesAndReadsEveryTick) {
    // The offset changes the text, not the moment: 11:45:30 plus 120 minutes prints as 13:45:30,
    // and minus 720 falls on the day before. The seven decimals hold the 1234567 ticks in full, a
    // tick being 100 nanoseconds.
    const std::pair<minutes, const char*> cases[] = {
        {minutes(120), "2024-05-01T13:45:30.1234567+02:00"},
        {minutes(-330), "2024-05-01T06:15:30.1234567-05:30"},
        {minutes(0), "2024-05-01T11:45:30.1234567+00:00"},
        {minutes(-720), "2024-04-30T23:45:30.1234567-12:00"},
    };
    for (const auto& [offset, text] : cases) {
        EXPECT_EQ(formatRoundTrip(kMoment, offset), text);
        EXPECT_EQ(parseRoundTrip(text), kMoment) << text;
    }
    // The local form carries the local offset, and reads back in any time zone.
    const std::string local = formatRoundTrip(kMoment);
    EXPECT_EQ(parseRoundTrip(local), kMoment) << local;
    // The last 6 characters are the offset, such as "+02:00". Text without one is read as local
    // time, which gives the same moment here.
    EXPECT_EQ(parseRoundTrip(local.substr(0, local.size() - 6)), kMoment) << "without offset";
}

TEST(RoundTripText, ReadsShorterFormsAndRefusesDamagedText) {
    const WallTime midnight = WallTime(sys_days(year(2024) / 2 / 29).time_since_epoch());
    // A fraction may be shorter than seven digits: ".5" is 500 milliseconds. 01:30 at +01:30 is
    // midnight UTC.
    const std::pair<const char*, WallTime> good[] = {
        {"2024-02-29T00:00:00Z", midnight},
        {"2024-02-29T00:00:00.5Z", midnight + milliseconds(500)},
        {"2024-02-29T01:30:00+01:30", midnight},
    };
    for (const auto& [text, want] : good) EXPECT_EQ(parseRoundTrip(text), want) << text;

    // Damaged text gives nullopt, not a nearby date. A fraction with no digits or with eight is
    // refused, as are an offset of 15 hours, one without its colon, and anything after the Z.
    const char* bad[] = {
        "",
        "yesterday",
        "2023-02-29T00:00:00Z",  // not a leap year
        "2024-13-01T00:00:00Z",
        "2024-05-01T24:00:00Z",
        "2024-05-01T12:60:00Z",
        "2024-05-01 12:00:00Z",
        "2024-05-01T12:00:00.Z",
        "2024-05-01T12:00:00.12345678Z",
        "2024-05-01T12:00:00+15:00",
        "2024-05-01T12:00:00+0200",
        "2024-05-01T12:00:00Zjunk",
        "0000-01-01T00:00:00Z",
        "2024-5-1T12:00:00Z",
    };
    for (const char* text : bad) EXPECT_EQ(parseRoundTrip(text), std::nullopt) << text;
}

class WallClockTest : public ::testing::Test {
  protected:
    // Declared before clock, whose initializer uses it.
    World world;
    WallClock& clock = WallClock::of(world);
    WallTime machine = kMoment;

    void SetUp() override {
        // The source reads the member at each call, so a test moves the machine's clock by
        // changing machine.
        clock.setSource([this] { return machine; });
    }
};

TEST_F(WallClockTest, IsReadOnlyWhenAskedAndMovesOnByUnscaledTime) {
    clock.setOffsetHours(-2.5);
    EXPECT_EQ(clock.read(), kMoment - minutes(150));
    world.time().setTimeScale(0);
    world.advanceFrames(120);
    machine += hours(5);  // the machine's clock is not looked at between reads
    // 120 frames add 2 seconds to the reading, which had the offset of -2.5 hours, or -150
    // minutes.
    EXPECT_EQ(clock.now(), kMoment - minutes(150) + seconds(2));

    clock.setOffsetHours(30);  // seen at the next read
    EXPECT_EQ(clock.now(), kMoment - minutes(150) + seconds(2));
    // 5 hours on the machine plus the new offset of 30 make 35. The old offset and the 2 seconds
    // of frames are gone, because a read starts afresh.
    EXPECT_EQ(clock.read(), kMoment + hours(35));
    EXPECT_EQ(clock.now(), kMoment + hours(35));
}

TEST_F(WallClockTest, RefusesAnOffsetThatIsNoNumberOfHours) {
    clock.setOffsetHours(4);
    LogCapture capture;
    // NaN, infinity and a number that is too large each log one warning and leave the 4 in place.
    for (double bad : {std::nan(""), HUGE_VAL, 2e6}) clock.setOffsetHours(bad);
    EXPECT_EQ(clock.offsetHours(), 4);
    EXPECT_EQ(capture.count(LogLevel::Warning), 3);
}

TEST_F(WallClockTest, TheConsoleSetsTheOffsetAndReadsTheTime) {
    PathResolver paths(world);
    // This reading is taken at offset 0, so `now` still shows kMoment after the assignment below.
    clock.read();
    paths.resolve("WallClock.offsetHours").assign(Value(12.5f));
    EXPECT_EQ(clock.offsetHours(), 12.5);
    EXPECT_EQ(std::get<float>(paths.resolve("WallClock.offsetHours").value), 12.5f);
    // The offset shows at the next read; `now` is the round-trip text of the clock.
    EXPECT_EQ(std::get<std::string>(paths.resolve("WallClock.now").value),
              formatRoundTrip(kMoment));
    clock.read();
    // 12.5 hours are 750 minutes.
    EXPECT_EQ(std::get<std::string>(paths.resolve("WallClock.now").value),
              formatRoundTrip(kMoment + minutes(750)));

    // An empty assign marks the path as read-only.
    EXPECT_FALSE(paths.resolve("WallClock.now").assign);
    // Through the console a NaN offset throws, where setOffsetHours logs a warning.
    EXPECT_THROW(paths.resolve("WallClock.offsetHours").assign(Value(std::nanf(""))), ConsoleError);
    EXPECT_THROW(paths.resolve("WallClock.today"), ConsoleError);
}

}  // namespace
