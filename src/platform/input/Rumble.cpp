/*
 * Keeps a single rumble request in the world's service, created on first use, until it is taken
 * once.
 */
#include "platform/input/Rumble.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"

namespace engine {

Rumble& Rumble::of(World& world) {
    if (Rumble* r = world.service<Rumble>()) return *r;
    return world.setService(std::make_unique<Rumble>());
}

void Rumble::request(float low, float high, float seconds) {
    Request r{std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(0.0f, seconds)};
    if (r.seconds <= 0) return;
    // On a tie the earlier request stays: pending 0.5 + 0.5 holds against 1.0 + 0.
    if (pending_ && pending_->low + pending_->high >= r.low + r.high) return;
    pending_ = r;
}

std::optional<Rumble::Request> Rumble::take() {
    auto r = pending_;
    pending_.reset();
    return r;
}

}  // namespace engine
