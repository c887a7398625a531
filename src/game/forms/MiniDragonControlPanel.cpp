/*
 * Collects the held movement keys as PressedKeyCode values and sends them to listeners each
 * physics step, then handles the music key.
 */
#include "game/forms/MiniDragonControlPanel.h"

#include "platform/core/World.h"

namespace game {

void MiniDragonControlPanel::describe(engine::TypeBuilder<MiniDragonControlPanel>& t) {
    MM_FIELDS(t, MusicSound, SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight,
              MusicOffOn, keyCodes);
    t.readOnly<int>("KeyPressed",
                    [](const MiniDragonControlPanel& p) { return p.KeyPressed.listenerCount(); });
}

void MiniDragonControlPanel::awake() {
    // fixedUpdate casts the position to PressedKeyCode, so this order must match that enum:
    // Forward sits at index 2.
    keyCodes = {SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight};
}

void MiniDragonControlPanel::fixedUpdate() {
    const engine::Input& input = world().input();
    std::vector<PressedKeyCode> held;
    for (size_t i = 0; i < keyCodes.size(); ++i) {
        if (input.getKey(keyCodes[i])) held.push_back(static_cast<PressedKeyCode>(i));
    }
    KeyPressed.invoke(held);

    if (!input.getKey(MusicOffOn)) return;
    // The volume test stops a key held over several steps from restarting the music each time.
    if (engine::AudioSource* music = MusicSound.get(); music && music->volume() != 1.0f) {
        music->setVolume(1);
        music->play();
    }
}

}  // namespace game
