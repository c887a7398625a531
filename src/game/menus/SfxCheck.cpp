/*
 * On awake, takes the audio source of its own object and starts it if the stored switch is exactly
 * 1.
 */
#include "game/menus/SfxCheck.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void SfxCheck::awake() {
    AudioPlayer = getComponent<engine::AudioSource>();
    if (AudioPlayer && world().prefs().getInt(keys::kSFXPlayerActive) == 1) AudioPlayer->play();
}

}  // namespace game
