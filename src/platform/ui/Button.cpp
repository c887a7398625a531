/*
 * Turns pointer releases over the button, submits and direct calls into one guarded click.
 */
#include "platform/ui/Button.h"

#include "platform/core/ObjectPath.h"
#include "platform/core/World.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    MM_OPS(t, press);
    MM_EVENTS(t, onClick);
}

bool Button::press() {
    if (!isInteractable()) return false;
    Input& input = world().input();
    // Kept in a local until press() returns, so the onClick handlers run during its lifetime.
    auto outside = input.operate(input.observing() ? controlEvent(*this, "press") : InputEvent{});
    onClick.invoke();
    return true;
}

void Button::onPointerUp(const UiPointer& pointer) {
    if (pointer.over) press();
}

}  // namespace engine
