#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// Shows the robot's aura while the robot form is enabled. Its kick-collider operations are
// animation-event entry points of the robot's clips that this object has nothing to do for.
class OnEnablerobottransform : public engine::Component {
    MM_COMPONENT(OnEnablerobottransform, engine::Component)

  public:
    static void describe(engine::TypeBuilder<OnEnablerobottransform>& t);

    engine::Ref<engine::GameObject> auratest;

    void onEnable() override;
    void onDisable() override;
    void HurriKickCollider() {}
    void HurriOffKickCollider() {}
};

}  // namespace game
