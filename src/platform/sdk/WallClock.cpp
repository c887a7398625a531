/*
 * Converts wall-clock instants to and from round-trip date text, and runs a clock that asks its
 * source only on demand. An instant counts 100 ns ticks in UTC; a zone offset is added when text
 * is written and taken off when it is read. The clock keeps its last reading with the unscaled
 * frame time of that moment, and between readings adds the frame time passed since. A changed hour
 * offset therefore shows from the next read on.
 */
#include "platform/sdk/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using namespace std::chrono;

constexpr int kFractionDigits = 7;
constexpr int kMaxOffsetHours = 14;

// Reads exactly `count` digits at text[*at].
std::optional<int> digits(std::string_view text, size_t* at, int count) {
    // On failure *at stays where it was: it moves only after all the digits have been checked.
    if (*at + static_cast<size_t>(count) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[*at + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    *at += static_cast<size_t>(count);
    return value;
}

bool expect(std::string_view text, size_t* at, char c) {
    if (*at >= text.size() || text[*at] != c) return false;
    ++*at;
    return true;
}

}  // namespace

minutes localUtcOffset(WallTime t) {
    // floor rounds towards the past, so a moment before 1970 with a fraction still falls in the
    // second that contains it.
    const std::time_t seconds =
        static_cast<std::time_t>(floor<std::chrono::seconds>(t).time_since_epoch().count());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return minutes(0);
    return duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
}

std::string formatRoundTrip(WallTime t) {
    return formatRoundTrip(t, localUtcOffset(t));
}

std::string formatRoundTrip(WallTime t, minutes utcOffset) {
    // Shifting the instant by the offset lets the calendar types, which know no zones, yield the
    // local date and time.
    const WallTime local = t + utcOffset;
    const auto day = floor<days>(local);
    const year_month_day date{sys_days(day.time_since_epoch())};
    const Ticks inDay = local - day;
    const hh_mm_ss<Ticks> clock{inDay};
    const long long fraction = clock.subseconds().count();
    const long long offset = utcOffset.count();
    // The sign is printed apart from the size: -30 minutes gives '-', 00 and 30, where dividing
    // the signed value would lose the minus in the hour.
    const long long offsetAbs = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()), fraction, offset < 0 ? '-' : '+',
                  offsetAbs / 60, offsetAbs % 60);
    return text;
}

std::optional<WallTime> parseRoundTrip(std::string_view text) {
    size_t at = 0;
    const auto y = digits(text, &at, 4);
    if (!y || !expect(text, &at, '-')) return std::nullopt;
    const auto mo = digits(text, &at, 2);
    if (!mo || !expect(text, &at, '-')) return std::nullopt;
    const auto d = digits(text, &at, 2);
    if (!d || !expect(text, &at, 'T')) return std::nullopt;
    const auto h = digits(text, &at, 2);
    if (!h || !expect(text, &at, ':')) return std::nullopt;
    const auto mi = digits(text, &at, 2);
    if (!mi || !expect(text, &at, ':')) return std::nullopt;
    const auto s = digits(text, &at, 2);
    if (!s) return std::nullopt;

    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)),
                              day(static_cast<unsigned>(*d))};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused; a leap second written as
    // 60 is refused too.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    long long fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int count = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++count > kFractionDigits) return std::nullopt;
            fraction = fraction * 10 + (text[at++] - '0');
        }
        if (count == 0) return std::nullopt;
        // Missing places count as zeros: ".5" gives 5, then six multiplications make 5000000
        // ticks, half a second.
        for (; count < kFractionDigits; ++count) fraction *= 10;
    }

    const WallTime wall = WallTime(sys_days(date).time_since_epoch()) + hours(*h) + minutes(*mi) +
                          seconds(*s) + Ticks(fraction);
    if (at == text.size()) {
        // No offset: a local time. The zone's offset at about that moment converts it.
        const minutes guess = localUtcOffset(wall);
        // In a +02:00 zone, 13:45 is first looked up as 13:45 UTC, then at 11:45 UTC; the second
        // lookup corrects the offset when a zone change lies between the two.
        return wall - localUtcOffset(wall - guess);
    }
    if (text[at] == 'Z') return at + 1 == text.size() ? std::optional(wall) : std::nullopt;
    const char sign = text[at++];
    if (sign != '+' && sign != '-') return std::nullopt;
    const auto oh = digits(text, &at, 2);
    if (!oh || !expect(text, &at, ':')) return std::nullopt;
    const auto om = digits(text, &at, 2);
    if (!om || at != text.size() || *oh > kMaxOffsetHours || *om > 59) return std::nullopt;
    const minutes offset = hours(*oh) + minutes(*om);
    // A plus sign means local time is ahead of UTC, so 13:45+02:00 becomes 11:45 UTC.
    return sign == '+' ? wall - offset : wall + offset;
}

WallClock& WallClock::of(World& world) {
    if (auto* clock = world.service<WallClock>()) return *clock;
    return world.setService(std::make_unique<WallClock>(world));
}

WallClock::WallClock(World& world)
    : world_(world), source_([] { return time_point_cast<Ticks>(system_clock::now()); }) {}

void WallClock::setOffsetHours(double hours) {
    // In a member function this name is the class's limit of 1000000, which hides the 14 used by
    // the parser above.
    if (!std::isfinite(hours) || std::abs(hours) > kMaxOffsetHours) {
        log::warn("WallClock",
                  "the clock offset must be a number of hours from -1000000 to "
                  "1000000; kept " +
                      std::to_string(offsetHours_));
        return;
    }
    offsetHours_ = hours;
}

WallTime WallClock::read() {
    const auto offset = round<Ticks>(duration<double, std::ratio<3600>>(offsetHours_));
    lastRead_ = source_() + offset;
    readAt_ = world_.time().unscaledTimePrecise();
    return *lastRead_;
}

WallTime WallClock::now() {
    if (!lastRead_) return read();
    // lastRead_ is left alone, so rounding does not add up over many calls. Read at 10.0 s and
    // asked at 12.5 s, the clock adds 25000000 ticks.
    const double since = world_.time().unscaledTimePrecise() - readAt_;
    return *lastRead_ + round<Ticks>(duration<double>(since));
}

}  // namespace engine
