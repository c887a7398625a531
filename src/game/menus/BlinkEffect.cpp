/*
 * Waits out two random delays in a coroutine, which then starts itself again by name, so one start
 * keeps the timer going.
 */
#include "game/menus/BlinkEffect.h"

#include "platform/core/World.h"

namespace game {

void BlinkEffect::describe(engine::TypeBuilder<BlinkEffect>& t) {
    MM_FIELDS(t, time);
    MM_ROUTINES(t, blinkEffect);
}

engine::Routine BlinkEffect::blinkEffect() {
    for (int pass = 0; pass < 2; ++pass) {
        time = world().random().range(0.0f, 1.0f);
        co_await engine::WaitForSeconds{time};
    }
    startRoutine("blinkEffect");
}

}  // namespace game
