/*
 * Polls a virtual button each update and passes its presses to the Button or OnScreenButton on the
 * same object.
 */
#include "platform/ui/ButtonShortcut.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/OnScreenButton.h"

namespace engine {

void ButtonShortcut::describe(TypeBuilder<ButtonShortcut>& t) {
    MM_FIELDS(t, buttonName);
}

void ButtonShortcut::update() {
    if (buttonName.empty()) return;
    const Input& input = world().input();
    if (input.getButtonDown(buttonName)) {
        if (auto* button = getComponent<Button>(); button && !coveredByModal(world(), gameObject()))
            button->press();
    }
    if (auto* touch = getComponent<OnScreenButton>()) {
        const bool held = input.getButton(buttonName);
        // Only the change to held presses, and holding_ is updated even under a dialog, so a key
        // held while the dialog closes does not press late. Letting go is passed on without the
        // dialog check.
        if (held && !holding_ && !coveredByModal(world(), gameObject())) touch->pointerDown();
        if (!held && holding_) touch->pointerUp();
        holding_ = held;
    }
}

void ButtonShortcut::onDisable() {
    // The touch button lets go by itself when it is hidden with us.
    holding_ = false;
}

}  // namespace engine
