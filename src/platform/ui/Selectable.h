#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// A UI element the player can operate. The colours tint its graphic in each state when
// the UI is drawn.
class Selectable : public Component {
    MM_COMPONENT(Selectable, Component)

  public:
    static void describe(TypeBuilder<Selectable>& t);

    // Operable now: interactable, and the component active and enabled.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
