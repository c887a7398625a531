#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// Sources that keep playing at their own volume when the outcome flow mutes all audio.
class IgnoreAudioListener : public engine::Component {
    MM_COMPONENT(IgnoreAudioListener, engine::Component)

  public:
    static void describe(engine::TypeBuilder<IgnoreAudioListener>& t) {
        MM_FIELDS(t, ignorelistner);
    }

    std::vector<engine::Ref<engine::AudioSource>> ignorelistner;

    void start() override {
        for (auto& source : ignorelistner) {
            if (source) source->ignoreListenerVolume = true;
        }
    }
};

}  // namespace game
