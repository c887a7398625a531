#include "platform/ui/ControlsRig.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiControl.h"

namespace engine {

void ControlsRig::describe(TypeBuilder<ControlsRig>& t) {
    t.readOnly<bool>("shown", [](const ControlsRig& r) { return r.shown(); });
    MM_OPS(t, show, hide, releaseAll);
}

void ControlsRig::show() {
    gameObject().setActive(true);
}

void ControlsRig::hide() {
    gameObject().setActive(false);
}

bool ControlsRig::shown() const {
    return gameObject().activeInHierarchy();
}

void ControlsRig::releaseAll() {
    for (UiControl* control : gameObject().getComponentsInChildren<UiControl>(true)) {
        control->onPointerCancel();
    }
}

// The controls let go in their own onDisable as well; this also covers the rig component
// alone being switched off, which leaves the controls enabled.
void ControlsRig::onDisable() {
    releaseAll();
}

}  // namespace engine
