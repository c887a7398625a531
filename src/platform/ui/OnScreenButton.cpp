/*
 * Holds a virtual button down from a press until its release, with held_ making repeated calls
 * harmless. Pointer events, cancelling and disabling end in the same two methods, so the input
 * state and the signals change together.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/core/ObjectPath.h"
#include "platform/core/World.h"
#include "platform/ui/UiPainter.h"

namespace engine {

void OnScreenButton::describe(TypeBuilder<OnScreenButton>& t) {
    MM_FIELDS(t, buttonName);
    MM_OPS(t, pointerDown, pointerUp);
    MM_EVENTS(t, onPress, onRelease);
}

void OnScreenButton::pointerDown() {
    if (held_ || !isActiveAndEnabled()) return;
    Input& input = world().input();
    auto outside =
        input.operate(input.observing() ? controlEvent(*this, "pointerDown") : InputEvent{});
    // Set before the signal, so a handler that calls pointerDown() again returns at once.
    held_ = true;
    world().input().setButton(buttonName, true);
    onPress.invoke();
}

void OnScreenButton::pointerUp() {
    // Unlike pointerDown(), this does not ask whether the button is enabled, since onDisable()
    // must still be able to let go.
    if (!held_) return;
    Input& input = world().input();
    auto outside =
        input.operate(input.observing() ? controlEvent(*this, "pointerUp") : InputEvent{});
    held_ = false;
    world().input().setButton(buttonName, false);
    onRelease.invoke();
}

void OnScreenButton::onDisable() {
    pointerUp();
}

void OnScreenButton::onPointerUp(const UiPointer& pointer) {
    // One pointer lifting does not release the button while stillHeld says it remains held.
    if (!pointer.stillHeld) pointerUp();
}

void OnScreenButton::draw(UiPainter& painter, const UiElement& element, Color /*tint*/) const {
    painter.touchButton(element, held_, buttonName);
}

}  // namespace engine
