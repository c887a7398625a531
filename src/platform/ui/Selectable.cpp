#include "platform/ui/Selectable.h"

namespace engine {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    MM_FIELDS(t, interactable, normalColor, pressedColor, disabledColor);
}

}  // namespace engine
