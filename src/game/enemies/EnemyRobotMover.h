#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

// Holds the enemy robot's animation controller and keeps varying its idle pose.
class EnemyRobotMover : public engine::Component {
    MM_COMPONENT(EnemyRobotMover, engine::Component)

  public:
    static void describe(engine::TypeBuilder<EnemyRobotMover>& t);

    engine::Ref<engine::Animator> animator;
    int maxIdleAnim = 3;
    int random = 0;

    void start() override;
    engine::Routine IdleRandomAnimation();
    void DisableThings();
};

}  // namespace game
