#pragma once

#include "platform/audio/AudioEvent.h"

namespace engine {

// Where sound goes: a mixer in the window, a recorder headless and in tests.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void submit(const AudioEvent& event) = 0;
    // The world's listener volume changed; sounding voices that follow it change with it.
    virtual void setListenerVolume(float volume) { (void)volume; }
    // The player's volumes changed; sounding voices change with them.
    virtual void setVolumes(const MixVolumes& volumes) { (void)volumes; }
};

}  // namespace engine
