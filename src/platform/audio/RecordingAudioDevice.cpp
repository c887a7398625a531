/*
 * Feeds every event both to an optional playback device and to a mixer of its own, whose output
 * goes to a WAV file. Sound is mixed only when advance is called, so the file's length follows the
 * time passed in rather than the speed of the playback device.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr int kRecordingRate = 44100;

}  // namespace

// The file must not be null: its rate sets up the mixer, which works because file_ is declared
// before mixer_.
RecordingAudioDevice::RecordingAudioDevice(std::unique_ptr<WavFile> file,
                                           std::unique_ptr<AudioDevice> playback)
    : file_(std::move(file)), playback_(std::move(playback)), mixer_(file_->sampleRate()) {
    mixer_.setLimiter(true);
}

void RecordingAudioDevice::submit(const AudioEvent& event) {
    if (playback_) playback_->submit(event);
    const bool starts =
        event.kind == AudioEvent::Kind::Play || event.kind == AudioEvent::Kind::OneShot;
    mixer_.apply(event, starts ? bank_.samplesFor(event) : nullptr);
}

void RecordingAudioDevice::setListenerVolume(float volume) {
    if (playback_) playback_->setListenerVolume(volume);
    mixer_.setListenerVolume(volume);
}

void RecordingAudioDevice::advance(double seconds) {
    // Written this way round so that NaN is turned away too.
    if (!(seconds > 0)) return;
    // The fraction is carried over so the file does not fall behind: at 44100 Hz, 0.125 s is
    // 5512.5 frames, giving 5512 now and 5513 on the next such call.
    owed_ += seconds * mixer_.sampleRate();
    const auto frames = static_cast<size_t>(std::floor(owed_));
    owed_ -= static_cast<double>(frames);
    if (frames == 0) return;
    buffer_.resize(frames * 2);
    mixer_.mix(std::span<int16_t>(buffer_));
    file_->write(buffer_);
}

bool RecordingAudioDevice::finish(std::string* error) {
    return file_->close(error);
}

RecordingAudioDevice* recordWorldAudio(World& world, const std::filesystem::path& file,
                                       std::string* error) {
    // The file comes first, so a failure returns before the world's device is taken.
    auto wav = WavFile::create(file, kRecordingRate, error);
    if (!wav) return nullptr;
    AudioSystem& audio = AudioSystem::of(world);
    auto device = std::make_unique<RecordingAudioDevice>(std::move(wav), audio.takeDevice());
    RecordingAudioDevice* recorder = device.get();
    audio.setDevice(std::move(device));
    // The hook stays registered after a device change, so it compares the recorder's address
    // before using it.
    world.hooks().render.push_back([&world, &audio, recorder] {
        // Only while the recorder is still the world's device.
        if (&audio.device() == recorder) recorder->advance(world.time().unscaledDeltaTime());
    });
    return recorder;
}

}  // namespace engine
