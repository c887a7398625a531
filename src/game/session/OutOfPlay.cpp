/*
 * Latches a flag when an object tagged Player leaves the trigger; nothing here sets it back to
 * false.
 */
#include "game/session/OutOfPlay.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void OutOfPlay::describe(engine::TypeBuilder<OutOfPlay>& t) {
    MM_FIELDS(t, once);
}

void OutOfPlay::onTriggerExit(engine::Collider& other) {
    if (!once && other.gameObject().compareTag("Player")) once = true;
}

}  // namespace game
