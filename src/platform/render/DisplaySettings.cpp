/*
 * Keeps one display mode per world, created on first request, and passes real changes on to
 * listeners.
 */
#include "platform/render/DisplaySettings.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"

namespace engine {

DisplaySettings& DisplaySettings::of(World& world) {
    if (auto* display = world.service<DisplaySettings>()) return *display;
    return world.setService(std::make_unique<DisplaySettings>());
}

void DisplaySettings::set(const DisplayMode& mode) {
    DisplayMode next = mode;
    // Clamping comes before the comparison, so asking for width 10 twice stores 64 once and the
    // repeat notifies nobody.
    next.width = std::clamp(next.width, kMinSize, kMaxSize);
    next.height = std::clamp(next.height, kMinSize, kMaxSize);
    if (next == mode_) return;
    const DisplayMode before = mode_;
    mode_ = next;
    // A listener may set again; each hears every change in order.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) listener(before, mode_);
}

}  // namespace engine
