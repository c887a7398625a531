/*
 * Keeps the list of short messages with the time each one ends, measured on the world's unscaled
 * clock. show() prunes and adds, while current() filters a copy for drawing and changes nothing.
 */
#include "platform/sdk/Toasts.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"

namespace engine {

Toasts& Toasts::of(World& world) {
    if (auto* toasts = world.service<Toasts>()) return *toasts;
    return world.setService(std::make_unique<Toasts>(world));
}

void Toasts::show(std::string text, bool isLong) {
    const double now = world_.time().unscaledTimePrecise();
    // Drops what has ended first, so that expired messages do not count towards the limit.
    std::erase_if(toasts_, [now](const Toast& t) { return t.until <= now + kTimeEpsilon; });
    // Shown at 10.0, a short message ends at 12.0 and a long one at 13.5.
    toasts_.push_back({std::move(text), now, now + (isLong ? kLongSeconds : kShortSeconds)});
    // One is added per call, so removing one restores the limit. The first shown goes, even if it
    // has the longest time left.
    if (toasts_.size() > kMaxShown) toasts_.erase(toasts_.begin());
}

std::vector<Toasts::Toast> Toasts::current() const {
    const double now = world_.time().unscaledTimePrecise();
    std::vector<Toast> out;
    for (const Toast& t : toasts_) {
        if (t.until > now + kTimeEpsilon) out.push_back(t);
    }
    return out;
}

}  // namespace engine
