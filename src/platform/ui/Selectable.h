#pragma once

#include "platform/math/Color.h"
#include "platform/ui/UiControl.h"

namespace engine {

// A control the player can switch off (`interactable`). The colours tint the graphics on
// its object in each state when the UI is drawn.
class Selectable : public UiControl {
    MM_COMPONENT(Selectable, UiControl)

  public:
    static void describe(TypeBuilder<Selectable>& t);

    // Operable now: interactable, and the component active and enabled.
    bool isInteractable() const override { return interactable && isActiveAndEnabled(); }
    // The tint for the current state; `pressed` says whether a pointer holds it.
    Color stateColor(bool pressed) const;

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
