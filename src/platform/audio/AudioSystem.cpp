/*
 * Gives each world one audio service, created on first use by of(), and keeps its device in step
 * with the listener and player volumes. Listener changes are polled by an update hook, while
 * player volumes are pushed as soon as they are set.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) {
    setDevice(std::move(device));
}

AudioSystem& AudioSystem::of(World& world) {
    if (auto* system = world.service<AudioSystem>()) return *system;
    AudioSystem& system = world.setService(std::make_unique<AudioSystem>());
    // The game sets the listener volume on the world; sounding voices follow it, and a
    // newly installed device learns the current value.
    world.hooks().update.push_back([&world, told = -1.0f, serial = 0u]() mutable {
        // Looked up on each call, so the hook holds no pointer to a system that was replaced.
        AudioSystem* audio = world.service<AudioSystem>();
        if (!audio) return;
        const float volume = world.listenerVolume();
        if (volume == told && audio->deviceSerial() == serial) return;
        told = volume;
        serial = audio->deviceSerial();
        audio->device().setListenerVolume(volume);
    });
    return system;
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    // Never leaves device_ null, which device() and setVolumes() rely on when they dereference it.
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    device_->setVolumes(volumes_);
    ++deviceSerial_;
}

std::unique_ptr<AudioDevice> AudioSystem::takeDevice() {
    std::unique_ptr<AudioDevice> taken = std::move(device_);
    setDevice(nullptr);
    return taken;
}

void AudioSystem::setVolumes(const MixVolumes& volumes) {
    const MixVolumes clamped = volumes.clamped();
    if (clamped == volumes_) return;
    volumes_ = clamped;
    device_->setVolumes(volumes_);
}

}  // namespace engine
