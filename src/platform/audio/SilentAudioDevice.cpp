#include "platform/audio/SilentAudioDevice.h"

namespace engine {

int SilentAudioDevice::playCount(std::string_view clip) const {
    return count(AudioEvent::Kind::Play, clip) + count(AudioEvent::Kind::OneShot, clip);
}

int SilentAudioDevice::count(AudioEvent::Kind kind, std::string_view clip) const {
    int n = 0;
    for (const AudioEvent& e : events_) n += e.kind == kind && e.clip == clip ? 1 : 0;
    return n;
}

}  // namespace engine
