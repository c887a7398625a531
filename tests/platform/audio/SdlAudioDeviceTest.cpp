/*
 * Checks that the game gets a silent device when it is muted or when SDL's audio driver cannot be
 * opened, and that a real device accepts events and volumes from the caller while its audio thread
 * runs. SDL reads its driver from the SDL_AUDIODRIVER environment variable, so both tests set it
 * before they open an unmuted device.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// Picks SDL's audio driver for one test and puts the old choice back.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            // An empty old_ means the variable was not set at all, which differs from being set to
            // an empty string, so it is removed.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> old_;
};

}  // namespace

TEST(SdlAudioDeviceTest, MutedOrWithoutADeviceTheGameRunsSilentSayingSoOnce) {
    {
        // The block keeps this capture and device apart from the second pair below.
        LogCapture capture;
        auto device = makeSdlAudioDevice(true);
        EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Info), 1);
    }
    AudioDriver none("no_such_driver");
    LogCapture capture;
    auto device = makeSdlAudioDevice(false);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(capture.count("no sound"), 1);
    EXPECT_EQ(capture.count(LogLevel::Warning) + capture.count(LogLevel::Error), 0);
}

TEST(SdlAudioDeviceTest, EventsAreHandedToTheAudioThreadWhileItRuns) {
    AudioDriver dummy("dummy");
    auto device = SdlAudioDevice::open();
    if (!device) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_GT(device->sampleRate(), 0);
    AudioEvent play;
    play.kind = AudioEvent::Kind::Play;
    play.clip = "engine_hum";
    play.loop = true;
    play.source = HandleId{1, 1};
    play.clipData = std::make_shared<const AudioClip>("engine_hum", 2.0);
    device->submit(play);
    // Update and Stop are copies of play, so they carry the same source handle and clip.
    AudioEvent update = play;
    update.kind = AudioEvent::Kind::Update;
    update.pitch = 1.5f;
    device->submit(update);
    device->setListenerVolume(0.5f);
    device->setVolumes({0.8f, 0.5f, 1.0f});
    AudioEvent stop = play;
    stop.kind = AudioEvent::Kind::Stop;
    device->submit(stop);
    device.reset();  // closing waits for the audio thread
}
