#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/ChaseCamera.h"

namespace game {

// A player car's ramming: each new contact faster than kMinRamSpeed hurts an enemy robot
// or a traffic car it hits. The truck also pulls its chase camera back when shown.
class MagnitudeCollission : public engine::Component {
    MM_COMPONENT(MagnitudeCollission, engine::Component)

  public:
    static void describe(engine::TypeBuilder<MagnitudeCollission>& t);

    // Relative speeds up to this (metres per second) do no harm.
    static constexpr float kMinRamSpeed = 0.5f;
    static constexpr float kEnemyRamDamage = 150;
    static constexpr int kTrafficRamDamage = 100;
    static constexpr float kTruckCameraDistance = 9;
    static constexpr float kTruckCameraHeight = 2;

    engine::Ref<engine::ChaseCamera> camera;
    bool truck = false;
    engine::Ref<engine::GameObject> nosParticle;

    void onEnable() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
