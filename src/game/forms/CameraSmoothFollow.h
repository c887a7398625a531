#pragma once

#include "game/forms/CamStats.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace game {

// Follows a target from behind (or in front), easing position and rotation each physics
// step, and keeps walls on the default layer from coming between the camera and the target.
class CameraSmoothFollow : public engine::Component {
    MM_COMPONENT(CameraSmoothFollow, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CameraSmoothFollow>& t);

    engine::Ref<engine::Transform> target;
    float distance = 3;
    float height = 3;
    float damping = 5;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10;
    engine::Ref<CamStats> followStats;

    void onEnable() override;
    void fixedUpdate() override;
};

}  // namespace game
