#include "platform/ui/Button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    MM_OPS(t, press);
    MM_EVENTS(t, onClick);
}

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerUp(const UiPointer& pointer) {
    if (pointer.over) press();
}

}  // namespace engine
