#include "app/WindowKeys.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiLayout.h"

namespace app {

namespace {

// The shown "Back" button painted last, unless a modal dialog lies over it: the way back
// from what is on top.
bool pressBack(engine::World& world) {
    // Painting order does not depend on the window's size.
    const std::vector<engine::UiElement> elements = engine::collectUiElements(world, 1280, 720);
    const size_t first = engine::firstUncovered(elements);
    for (size_t i = elements.size(); i-- > first;) {
        const engine::GameObject& o = *elements[i].object;
        const auto* shortcut = o.getComponent<engine::ButtonShortcut>();
        if (!shortcut || shortcut->buttonName != "Back") continue;
        if (auto* button = o.getComponent<engine::Button>(); button && button->press()) return true;
    }
    return false;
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
