/*
 * Lets a named input button work the UI on its own object: a Button is pressed once, on the frame
 * the input goes down, while an OnScreenButton is held and let go in step with it.
 */
#include "platform/input/ButtonShortcut.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenButton.h"
#include "platform/ui/Button.h"

namespace engine {

void ButtonShortcut::describe(TypeBuilder<ButtonShortcut>& t) {
    t.field("buttonName", &ButtonShortcut::buttonName);
}

void ButtonShortcut::update() {
    if (buttonName.empty()) return;
    const Input& input = world().input();
    if (input.getButtonDown(buttonName)) {
        if (auto* button = getComponent<Button>()) button->press();
    }
    if (auto* touch = getComponent<OnScreenButton>()) {
        const bool held = input.getButton(buttonName);
        if (held && !holding_) touch->pointerDown();
        if (!held && holding_) touch->pointerUp();
        // Kept for the next frame, so pointerDown and pointerUp are sent on changes only.
        holding_ = held;
    }
}

void ButtonShortcut::onDisable() {
    // The touch button lets go by itself when it is hidden with us.
    holding_ = false;
}

}  // namespace engine
