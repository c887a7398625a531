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

    // The world's audio system, installed with a silent device if there is none yet. The
    // one installed here also tells its device of every listener volume change, so a real
    // device goes in through of(world).setDevice(...).
    static AudioSystem& of(World& world);

    AudioClips& clips() { return clips_; }
    const AudioClips& clips() const { return clips_; }
    AudioDevice& device() { return *device_; }
    // Null: a silent device.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // The present device, handed over; a silent one takes its place.
    std::unique_ptr<AudioDevice> takeDevice();
    // The player's volumes; every source is heard through them, and the device is told of
    // each change (a new device learns them at once).
    const MixVolumes& volumes() const { return volumes_; }
    // Each kept within 0..1.
    void setVolumes(const MixVolumes& volumes);
    float volumeOf(AudioCategory category) const { return volumes_.of(category); }
    // Counts device changes, so the listener volume is told again to a new device.
    unsigned deviceSerial() const { return deviceSerial_; }

  private:
    AudioClips clips_;
    std::unique_ptr<AudioDevice> device_;
    unsigned deviceSerial_ = 0;
    MixVolumes volumes_;
};

}  // namespace engine
