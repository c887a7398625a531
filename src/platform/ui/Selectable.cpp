/*
 * Lists the reflected fields and picks a tint, where not being interactable outranks being
 * pressed.
 */
#include "platform/ui/Selectable.h"

namespace engine {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    MM_FIELDS(t, interactable, normalColor, pressedColor, disabledColor);
}

Color Selectable::stateColor(bool pressed) const {
    if (!isInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

}  // namespace engine
