/*
 * Counts the level time down, one TimerFunction call per update, and rewrites the clock text each
 * time. Under the warning limit it also shows the remaining seconds, and at zero it mutes the
 * sound, stops the time scale and reports the defeat.
 */
#include "game/session/TimerUI.h"

#include "game/outcome/UIManager.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {
namespace {
constexpr float kWarningTime = 30;
}

void TimerUI::describe(engine::TypeBuilder<TimerUI>& t) {
    MM_FIELDS(t, myTime, timertxt, timerleftpanel, timelefttxt, addd);
    MM_OPS(t, TimerFunction);
    t.shared("instance", instance);
}

void TimerUI::awake() {
    // The first timer to wake keeps the shared handle while it is still set.
    if (!instance) instance = this;
}

void TimerUI::start() {
    timerleftpanel->setActive(false);
    addd = 0;
}

void TimerUI::update() {
    TimerFunction();
}

void TimerUI::TimerFunction() {
    const int whole = static_cast<int>(myTime);
    const int m = whole / 60;
    const int s = whole % 60;
    timertxt->text = std::to_string(m) + " : " + std::to_string(s);
    myTime -= world().time().deltaTime();
    if (myTime < kWarningTime) {
        timerleftpanel->setActive(true);
        timelefttxt->text = std::to_string(static_cast<int>(myTime));
    }
    if (myTime <= 0) {
        timertxt->text = "00 : 00";
        world().setListenerVolume(0);
        world().time().setTimeScale(0);
        // addd is the latch that makes timeover run once, though update keeps coming here.
        if (addd == 0) {
            UIManager::instance->timeover();
            timerleftpanel->setActive(false);
            addd = 1;
        }
    } else {
        // Pads both parts to two digits: 65.4 gives m 1 and s 5, shown as "01 : 05".
        timertxt->text = std::string(m < 10 ? "0" : "") + std::to_string(m) +
                         (s < 10 ? " : 0" : " : ") + std::to_string(s);
    }
}

}  // namespace game
