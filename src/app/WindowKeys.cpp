#include "app/WindowKeys.h"

#include <climits>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"

namespace app {

namespace {

// The shown "Back" button on the topmost canvas (the last one met among equals), pressed.
bool pressBack(engine::World& world) {
    engine::Button* top = nullptr;
    int topOrder = INT_MIN;
    world.forEachObject(
        [&](engine::GameObject& o) {
            const auto* shortcut = o.getComponent<engine::ButtonShortcut>();
            if (!shortcut || shortcut->buttonName != "Back") return true;
            auto* button = o.getComponent<engine::Button>();
            if (!button || !button->isInteractable()) return true;
            const auto* canvas = o.getComponentInParent<engine::Canvas>();
            const int order = canvas ? canvas->sortingOrder : 0;
            if (order >= topOrder) {
                top = button;
                topOrder = order;
            }
            return true;
        },
        false);
    return top && top->press();
}

}  // namespace

void pressEscape(engine::World& world) {
    if (pressBack(world)) return;
    engine::Button* pause = nullptr;
    bool hasPause = false;
    world.forEachObject(
        [&](engine::GameObject& o) {
            if (o.name() != "PauseButton") return true;
            hasPause = true;
            pause = o.getComponent<engine::Button>();
            return false;
        },
        true);
    if (!hasPause) {
        world.quit();
        return;
    }
    engine::GameObject* resumeObject = world.find("ResumeButton");
    engine::Button* resume = resumeObject ? resumeObject->getComponent<engine::Button>() : nullptr;
    if (resume && resume->press()) return;
    if (pause) pause->press();
}

}  // namespace app
