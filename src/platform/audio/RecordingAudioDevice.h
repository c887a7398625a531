#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

namespace engine {

class World;

// Mixes what the game plays into a WAV file in step with the game's clock, and passes
// every event on to the device that plays it (none headless). The file holds the same mix
// the speakers get, so a scripted fight can be checked for levels, clipping and silence.
class RecordingAudioDevice final : public AudioDevice {
  public:
    RecordingAudioDevice(std::unique_ptr<WavFile> file, std::unique_ptr<AudioDevice> playback);

    void submit(const AudioEvent& event) override;
    void setListenerVolume(float volume) override;

    // Mixes the next `seconds` of sound into the file.
    void advance(double seconds);
    // Finishes the file; false, with the reason in *error, when it could not be written.
    bool finish(std::string* error);

    AudioDevice* playback() const { return playback_.get(); }
    const WavFile& file() const { return *file_; }

  private:
    std::unique_ptr<WavFile> file_;
    std::unique_ptr<AudioDevice> playback_;
    ClipBank bank_;
    Mixer mixer_;
    double owed_ = 0;  // frames due but not yet mixed, below one
    std::vector<int16_t> buffer_;
};

// Records the world's sound into `file` from now on, the world's present device still
// playing it; the recording advances at the end of every frame. Null, with the reason in
// *error, when the file cannot be created (the device is left as it was).
RecordingAudioDevice* recordWorldAudio(World& world, const std::filesystem::path& file,
                                       std::string* error);

}  // namespace engine
