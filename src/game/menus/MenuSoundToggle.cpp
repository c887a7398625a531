/*
 * Flips a stored switch and carries the result to the music source and the label. Only 1 counts as
 * on, so any other stored value toggles to 1.
 */
#include "game/menus/MenuSoundToggle.h"

#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {

void MenuSoundToggle::describe(engine::TypeBuilder<MenuSoundToggle>& t) {
    MM_FIELDS(t, music, label);
    MM_OPS(t, Toggle);
}

void MenuSoundToggle::start() {
    // Sets the label alone; the source is neither started nor stopped here.
    showState(world().prefs().getInt(keys::kSFXPlayerActive) == 1);
}

void MenuSoundToggle::Toggle() {
    const bool on = world().prefs().getInt(keys::kSFXPlayerActive) != 1;
    world().prefs().setInt(keys::kSFXPlayerActive, on ? 1 : 0);
    if (engine::AudioSource* source = music.get()) {
        if (on) {
            source->play();
        } else {
            source->stop();
        }
    }
    showState(on);
}

void MenuSoundToggle::showState(bool on) {
    if (label) label->text = on ? kOn : kOff;
}

}  // namespace game
