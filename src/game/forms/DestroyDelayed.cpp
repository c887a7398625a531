/*
 * Schedules the object's destruction from onEnable, so each enabling makes a request with the
 * current delay.
 */
#include "game/forms/DestroyDelayed.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void DestroyDelayed::describe(engine::TypeBuilder<DestroyDelayed>& t) {
    MM_FIELDS(t, destroyTime);
}

void DestroyDelayed::onEnable() {
    world().destroy(gameObject(), destroyTime);
}

}  // namespace game
