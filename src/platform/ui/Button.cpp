#include "platform/ui/Button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    t.op("press", &Button::press);
}

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
