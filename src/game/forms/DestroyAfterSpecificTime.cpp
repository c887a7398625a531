#include "game/forms/DestroyAfterSpecificTime.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void DestroyAfterSpecificTime::describe(engine::TypeBuilder<DestroyAfterSpecificTime>& t) {
    t.field("time", &DestroyAfterSpecificTime::time);
}

void DestroyAfterSpecificTime::start() {
    world().destroy(gameObject(), time);
}

}  // namespace game
