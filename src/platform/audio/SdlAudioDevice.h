#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/Mixer.h"

namespace engine {

// The desktop's sound output: SDL's audio thread pulls stereo from a Mixer. Events are
// handed over under a lock and applied at the start of the next buffer; clip samples are
// made on the game's thread, so the audio thread never waits for synthesis.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Only open() makes one.
    class Key {
        friend class SdlAudioDevice;
        Key() = default;
    };

    // Null when no audio device opens.
    static std::unique_ptr<SdlAudioDevice> open();
    explicit SdlAudioDevice(Key);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void submit(const AudioEvent& event) override;
    void setListenerVolume(float volume) override;
    void setVolumes(const MixVolumes& volumes) override;
    int sampleRate() const { return sampleRate_; }

  private:
    struct Pending {
        AudioEvent event;
        std::shared_ptr<const ClipSamples> samples;
        bool listenerOnly = false;
    };

    static void fill(void* self, uint8_t* stream, int bytes);
    void fill(uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int sampleRate_ = 44100;
    ClipBank bank_;  // game thread only
    std::mutex mutex_;
    std::vector<Pending> pending_;   // guarded by mutex_
    MixVolumes volumes_;             // guarded by mutex_
    std::vector<Pending> applying_;  // audio thread only, as is the mixer
    Mixer mixer_;                    // audio thread only once the device runs
};

// The window's device: SDL sound, or a silent device when sound is muted or no audio
// device opens (one log line says so).
std::unique_ptr<AudioDevice> makeSdlAudioDevice(bool mute);

}  // namespace engine
