#include "game/menus/SoundHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void SoundHandler::describe(engine::TypeBuilder<SoundHandler>& t) {
    MM_FIELDS(t, audioSource, sounds);
    MM_OPS(t, PlayVoiceOverSound);
}

void SoundHandler::PlayVoiceOverSound() {
    if (sounds.empty()) {
        engine::log::warn("SoundHandler", "no voice-over lines to play");
        return;
    }
    // The upper bound is exclusive and one below the count, so the last line never plays.
    const int line = world().random().range(0, static_cast<int>(sounds.size()) - 1);
    audioSource->playOneShot(sounds[static_cast<size_t>(line)]);
}

}  // namespace game
