#include "app/WindowKeys.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace app {

void pressEscape(engine::World& world) {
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
