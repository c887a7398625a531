/*
 * Ties the aura object's active state to this component's: on when it is enabled, off when
 * disabled, and nothing happens if the reference is empty.
 */
#include "game/session/OnEnablerobottransform.h"

namespace game {

void OnEnablerobottransform::describe(engine::TypeBuilder<OnEnablerobottransform>& t) {
    MM_FIELDS(t, auratest);
    MM_OPS(t, HurriKickCollider, HurriOffKickCollider);
}

void OnEnablerobottransform::onEnable() {
    if (engine::GameObject* aura = auratest.get()) aura->setActive(true);
}

void OnEnablerobottransform::onDisable() {
    if (engine::GameObject* aura = auratest.get()) aura->setActive(false);
}

}  // namespace game
