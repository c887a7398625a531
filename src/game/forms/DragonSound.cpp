#include "game/forms/DragonSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

void DragonSound::describe(engine::TypeBuilder<DragonSound>& t) {
    t.field("dragonfly", &DragonSound::dragonfly).field("dragonroar", &DragonSound::dragonroar);
    t.op("DragonFly", &DragonSound::DragonFly)
        .op("DragonRoar", &DragonSound::DragonRoar)
        .op("LionRoar", &DragonSound::LionRoar);
}

void DragonSound::DragonFly() {
    play(dragonfly);
}

void DragonSound::DragonRoar() {
    play(dragonroar);
}

void DragonSound::play(const std::string& clip) {
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

}  // namespace game
