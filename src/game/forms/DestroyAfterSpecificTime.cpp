/*
 * Schedules the object's destruction once, when the component starts, using time as the delay in
 * seconds.
 */
#include "game/forms/DestroyAfterSpecificTime.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void DestroyAfterSpecificTime::describe(engine::TypeBuilder<DestroyAfterSpecificTime>& t) {
    MM_FIELDS(t, time);
}

void DestroyAfterSpecificTime::start() {
    world().destroy(gameObject(), time);
}

}  // namespace game
