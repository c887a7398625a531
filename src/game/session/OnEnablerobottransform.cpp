#include "game/session/OnEnablerobottransform.h"

namespace game {

void OnEnablerobottransform::describe(engine::TypeBuilder<OnEnablerobottransform>& t) {
    t.field("auratest", &OnEnablerobottransform::auratest)
        .op("HurriKickCollider", &OnEnablerobottransform::HurriKickCollider)
        .op("HurriOffKickCollider", &OnEnablerobottransform::HurriOffKickCollider);
}

void OnEnablerobottransform::onEnable() {
    if (engine::GameObject* aura = auratest.get()) aura->setActive(true);
}

void OnEnablerobottransform::onDisable() {
    if (engine::GameObject* aura = auratest.get()) aura->setActive(false);
}

}  // namespace game
