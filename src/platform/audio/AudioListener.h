#pragma once

#include "platform/core/Component.h"

namespace engine {

// Marks where the game is heard from. Its volume is the world's listener volume, shared
// by every listener.
class AudioListener : public Component {
    MM_COMPONENT(AudioListener, Component)

  public:
    static void describe(TypeBuilder<AudioListener>& t);

    float volume() const;
    // Kept within 0..1.
    void setVolume(float volume);
};

}  // namespace engine
