#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

// 100 ns ticks: the resolution the round-trip date text keeps.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// A moment of the wall clock (an instant; shown in the local time zone).
using WallTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// The local time zone's offset from UTC at `t`.
std::chrono::minutes localUtcOffset(WallTime t);
// Round-trip text: "2024-05-01T13:45:30.1234567+02:00", the local time at `t` with its
// offset (or the time at the given offset).
std::string formatRoundTrip(WallTime t);
std::string formatRoundTrip(WallTime t, std::chrono::minutes utcOffset);
// Reads round-trip text back: "yyyy-MM-ddTHH:mm:ss", then up to seven digits of fraction
// after a '.', then "Z", "+hh:mm", "-hh:mm" or nothing (local time). Nothing for any other
// text or an impossible date.
std::optional<WallTime> parseRoundTrip(std::string_view text);

// The local wall clock the game reads for things that follow the calendar (daily rewards),
// never the frame clock. The machine's clock is consulted only when the game reads it
// (`read`); in between, `now` moves on by unscaled frame time. `offsetHours` puts the
// clock that many hours off the machine's (--clock-offset-hours); it is never stored.
class WallClock {
  public:
    using Source = std::function<WallTime()>;

    static WallClock& of(World& world);
    explicit WallClock(World& world);

    // About a century either way; beyond that dates stop being meaningful.
    static constexpr double kMaxOffsetHours = 1'000'000;

    double offsetHours() const { return offsetHours_; }
    // A value that is not a finite number, or past kMaxOffsetHours, is refused with a
    // warning.
    void setOffsetHours(double hours);

    // The machine's local time plus the offset, read now.
    WallTime read();
    // The time as last read, moved on by the unscaled time since (read first if never read).
    WallTime now();

    // Where the machine's time comes from (tests give a fixed one).
    void setSource(Source source) { source_ = std::move(source); }

  private:
    World& world_;
    Source source_;
    double offsetHours_ = 0;
    std::optional<WallTime> lastRead_;
    double readAt_ = 0;  // unscaled seconds at the last read
};

}  // namespace engine
