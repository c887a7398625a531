#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/core/World.h"

namespace engine {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
    t.property<float>(
        "volume", [](const AudioListener& l) { return l.volume(); },
        [](AudioListener& l, float v) { l.setVolume(v); });
}

float AudioListener::volume() const {
    return gameObject().world().listenerVolume();
}

void AudioListener::setVolume(float volume) {
    // The world clamps; NaN would slip through its clamp, so it reads as silent here.
    gameObject().world().setListenerVolume(std::isnan(volume) ? 0.0f : volume);
}

}  // namespace engine
