/*
 * Polls the button each frame and passes its state to setHeld, which calls listeners when that
 * state changes and stays silent otherwise.
 */
#include "game/forms/HoldButtonRelay.h"

#include "platform/core/World.h"

namespace game {

void HoldButtonRelay::describe(engine::TypeBuilder<HoldButtonRelay>& t) {
    MM_FIELDS(t, buttonName);
    t.readOnly<bool>("held", [](const HoldButtonRelay& r) { return r.held(); });
}

void HoldButtonRelay::update() {
    setHeld(world().input().getButton(buttonName));
}

void HoldButtonRelay::onDisable() {
    setHeld(false);
}

void HoldButtonRelay::setHeld(bool held) {
    if (held == held_) return;
    // Stored before the signals go out, so a listener reading held() sees the new state.
    held_ = held;
    onHeldChanged.invoke(held);
    if (held) {
        onPress.invoke();
    } else {
        onRelease.invoke();
    }
}

}  // namespace game
