#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) {
    setDevice(std::move(device));
}

AudioSystem& AudioSystem::of(World& world) {
    if (auto* system = world.service<AudioSystem>()) return *system;
    return world.setService(std::make_unique<AudioSystem>());
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
