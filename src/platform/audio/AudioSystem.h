#pragma once

#include <memory>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"

namespace engine {

class World;

// The world's audio service: the clip library and the output device.
class AudioSystem {
  public:
    // Null: a silent device.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);

    // The world's audio system, installed with a silent device if there is none yet.
    static AudioSystem& of(World& world);

    AudioClips& clips() { return clips_; }
    const AudioClips& clips() const { return clips_; }
    AudioDevice& device() { return *device_; }
    // Null: a silent device.
    void setDevice(std::unique_ptr<AudioDevice> device);

  private:
    AudioClips clips_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
