#include "platform/audio/SilentAudioDevice.h"

namespace engine {

void SilentAudioDevice::submit(const AudioEvent& event) {
    const bool repeat = event.kind == AudioEvent::Kind::Update && !events_.empty() &&
                        events_.back().kind == AudioEvent::Kind::Update &&
                        events_.back().source == event.source;
    if (repeat) {
        events_.back() = event;
    } else {
        events_.push_back(event);
    }
}

int SilentAudioDevice::playCount(std::string_view clip) const {
    return count(AudioEvent::Kind::Play, clip) + count(AudioEvent::Kind::OneShot, clip);
}

int SilentAudioDevice::count(AudioEvent::Kind kind, std::string_view clip) const {
    int n = 0;
    for (const AudioEvent& e : events_) n += e.kind == kind && e.clip == clip ? 1 : 0;
    return n;
}

}  // namespace engine
