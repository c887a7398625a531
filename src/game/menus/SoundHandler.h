#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays a random voice-over line after a reward.
class SoundHandler : public engine::Component {
    MM_COMPONENT(SoundHandler, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SoundHandler>& t);
    static inline engine::Ref<SoundHandler> instance;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::string> sounds;  // clip names

    void awake() override { instance = this; }
    void PlayVoiceOverSound();
};

}  // namespace game
