#include "platform/ui/OnScreenButton.h"

#include "platform/core/World.h"

namespace engine {

void OnScreenButton::describe(TypeBuilder<OnScreenButton>& t) {
    MM_FIELDS(t, buttonName);
    MM_OPS(t, pointerDown, pointerUp);
    MM_EVENTS(t, onPress, onRelease);
}

void OnScreenButton::pointerDown() {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    world().input().setButton(buttonName, true);
    onPress.invoke();
}

void OnScreenButton::pointerUp() {
    if (!held_) return;
    held_ = false;
    world().input().setButton(buttonName, false);
    onRelease.invoke();
}

void OnScreenButton::onDisable() {
    pointerUp();
}

}  // namespace engine
