/*
 * Plays the clip named by each animation event as a one-shot, so a roar does not cut off a wing
 * beat.
 */
#include "game/forms/DragonSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

void DragonSound::describe(engine::TypeBuilder<DragonSound>& t) {
    MM_FIELDS(t, dragonfly, dragonroar);
    MM_OPS(t, DragonFly, DragonRoar, LionRoar);
}

void DragonSound::DragonFly() {
    play(dragonfly);
}

void DragonSound::DragonRoar() {
    play(dragonroar);
}

void DragonSound::play(const std::string& clip) {
    // The source is looked up on every call; without one the event is silent.
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

}  // namespace game
