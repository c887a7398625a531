#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

// An enemy car: chases the form that was under control when it appeared, and once that form
// is inside its trigger volume stops, turns to it and fires a missile every
// `EnemyMissileFireRate` seconds.
class EnemyCarAI : public engine::Component {
    MM_COMPONENT(EnemyCarAI, engine::Component)

  public:
    static void describe(engine::TypeBuilder<EnemyCarAI>& t);
    // The first enemy car created; later ones leave it in place.
    static inline engine::Ref<EnemyCarAI> instance;

    bool OuterCircle = true;
    bool CanFire = true;
    engine::Ref<engine::NavMeshAgent> Navigator;
    engine::Ref<engine::Transform> TargetPlayer;
    bool NotFoundPlayer = true;
    engine::Ref<engine::Transform> EnemyMissileLocation;
    engine::TemplateRef EnemyMissile;
    float EnemyMissileFireRate = 0;
    engine::Ref<engine::Animator> GunAnimator;
    engine::Ref<engine::Animator> FrontWheelAnimator;
    std::string raysound;
    bool droid = false;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void NextFireReady();
    void SetTarget();

  private:
    // Stopped at the player: the agent off, the front wheels aiming at it instead of steering.
    void holdPosition(bool hold);
    void fire();
};

}  // namespace game
