/*
 * Keeps shared clips in a map by name; one removed or replaced here lives on while someone else
 * holds it.
 */
#include "platform/audio/AudioClips.h"

namespace engine {

AudioClip& AudioClips::add(std::string name, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>(std::move(name), lengthSeconds);
    // Only the pointer moves into the map, not the clip, so this reference stays valid.
    AudioClip& ref = *clip;
    add(std::move(clip));
    return ref;
}

void AudioClips::add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    const std::string name = clip->name();
    clips_.insert_or_assign(name, std::move(clip));
}

std::shared_ptr<AudioClip> AudioClips::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool AudioClips::remove(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    clips_.erase(it);
    return true;
}

}  // namespace engine
