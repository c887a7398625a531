/*
 * Logs events in place of playing them, and counts them by kind and clip in a map that trimming
 * the log leaves alone.
 */
#include "platform/audio/SilentAudioDevice.h"

namespace engine {

void SilentAudioDevice::submit(const AudioEvent& event) {
    const bool repeat = event.kind == AudioEvent::Kind::Update && !events_.empty() &&
                        events_.back().kind == AudioEvent::Kind::Update &&
                        events_.back().source == event.source;
    if (repeat) {
        // Replaces the last entry without counting, so an unbroken run of updates adds one to the
        // counts.
        events_.back() = event;
        return;
    }
    ++counts_[{event.kind, event.clip}];
    // Trims in bulk: on reaching 8192 entries the oldest 4096 go at once, so the costly shift is
    // rare.
    if (events_.size() >= 2 * kKept) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kKept));
    }
    events_.push_back(event);
}

int SilentAudioDevice::playCount(std::string_view clip) const {
    return count(AudioEvent::Kind::Play, clip) + count(AudioEvent::Kind::OneShot, clip);
}

int SilentAudioDevice::count(AudioEvent::Kind kind, std::string_view clip) const {
    const auto it = counts_.find(std::pair<AudioEvent::Kind, std::string>(kind, clip));
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
