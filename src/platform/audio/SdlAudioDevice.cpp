/*
 * Connects the game's thread to SDL's audio callback. The game side queues events with their
 * samples and stores the latest volumes under a mutex; the callback takes both at the start of a
 * buffer, applies them to the mixer and mixes outside the lock. If no device opens, a silent one
 * stands in.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("SdlAudioDevice", std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    // Made before the device opens because the callback needs its address; from here on its
    // destructor balances the SDL initialisation, on failure as well.
    auto device = std::make_unique<SdlAudioDevice>(Key());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: shots follow the trigger closely
    want.callback = &SdlAudioDevice::fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Opened paused: the callback first runs once the device is set up below.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        log::info("SdlAudioDevice", std::string("no sound: ") + SDL_GetError());
        return nullptr;  // the destructor leaves the subsystem
    }
    device->device_ = id;
    device->sampleRate_ = have.freq;
    device->mixer_ = Mixer(have.freq);
    // Set after the assignment above, which replaces the whole mixer, limiter setting included.
    device->mixer_.setLimiter(true);
    // Comes last: once unpaused, the callback may use the mixer at any moment.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(Key) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing stops the callback before the members it uses are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::submit(const AudioEvent& event) {
    Pending pending;
    const bool starts =
        event.kind == AudioEvent::Kind::Play || event.kind == AudioEvent::Kind::OneShot;
    // Fetched before the lock is taken, so the callback is not held up by it.
    if (starts) pending.samples = bank_.samplesFor(event);
    pending.event = event;
    // The library's clip stays with the game thread.
    pending.event.clipData.reset();
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(pending));
}

void SdlAudioDevice::setListenerVolume(float volume) {
    Pending pending;
    pending.event.listenerVolume = volume;
    pending.listenerOnly = true;
    std::lock_guard lock(mutex_);
    // Shares the events' queue, so it takes effect in order with them.
    pending_.push_back(std::move(pending));
}

void SdlAudioDevice::setVolumes(const MixVolumes& volumes) {
    std::lock_guard lock(mutex_);
    // Overwritten rather than queued: the next buffer needs only the latest values.
    volumes_ = volumes;
}

void SdlAudioDevice::fill(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->fill(stream, bytes);
}

void SdlAudioDevice::fill(uint8_t* stream, int bytes) {
    MixVolumes volumes;
    {
        std::lock_guard lock(mutex_);
        // The swap keeps the lock short and hands back the list emptied last time, its storage
        // ready for reuse.
        applying_.swap(pending_);
        volumes = volumes_;
    }
    // Goes before the events, since a starting voice takes its first gain from these volumes.
    mixer_.setVolumes(volumes);
    for (Pending& p : applying_) {
        if (p.listenerOnly) {
            mixer_.setListenerVolume(p.event.listenerVolume);
        } else {
            mixer_.apply(p.event, std::move(p.samples));
        }
    }
    applying_.clear();
    const size_t size = static_cast<size_t>(bytes);
    // SDL counts bytes: 512 stereo frames are 4096 bytes, or 1024 floats.
    mixer_.mix(std::span<float>(reinterpret_cast<float*>(stream), size / sizeof(float)));
}

std::unique_ptr<AudioDevice> makeSdlAudioDevice(bool mute) {
    if (mute) {
        log::info("SdlAudioDevice", "sound is muted");
        return std::make_unique<SilentAudioDevice>();
    }
    if (auto device = SdlAudioDevice::open()) return device;
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
