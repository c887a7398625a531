#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class GameObject;

// Makes its element a modal dialog: while it is shown, everything drawn before it (the
// world, the HUD, the controls of the form in play) lies under a dimming veil of
// `dimColor`, and no pointer, key shortcut or navigation reaches it. What the dialog holds,
// and what is drawn after it, stays live.
class ModalPanel : public Component {
    MM_COMPONENT(ModalPanel, Component)

  public:
    static void describe(TypeBuilder<ModalPanel>& t);

    Color dimColor{0.0f, 0.0f, 0.0f, 0.6f};
};

// The index in `elements` (painting order) of the first element not under a shown modal
// dialog: the topmost modal's own element, or 0 when none is shown.
size_t firstUncovered(const std::vector<UiElement>& elements);

// Whether a shown modal dialog lies over `object` (it is drawn before the dialog).
bool coveredByModal(const World& world, const GameObject& object);

}  // namespace engine
