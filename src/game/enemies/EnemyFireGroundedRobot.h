#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {
class Image;
class Rigidbody;
}  // namespace engine

namespace game {

class EnemyRobotShooter;

// The enemy robot's health and death, and the one entry for damage dealt to it. A robot
// that has not noticed the player cannot be hurt.
class EnemyFireGroundedRobot : public engine::Component {
    MM_COMPONENT(EnemyFireGroundedRobot, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<EnemyFireGroundedRobot>& t);

    static constexpr int kKillReward = 500;

    engine::TemplateRef destroyedEnemy;
    float enemyHealth = 100;
    float totalhealth = 100;
    ObjectRef mainCanvas;
    engine::Ref<engine::Image> healthSlider;
    engine::TemplateRef blast;
    engine::TemplateRef coinblast;
    bool dead = false;
    bool lockToY = true;
    bool triggerAnime = true;
    int destroyPoints = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<EnemyRobotShooter> eRS;
    ObjectRef effectposition;
    bool camelRun = false;
    std::vector<ObjectRef> camelRuntransform;
    engine::TemplateRef camelTemplate;

    void onEnable() override;
    void MyUpdate();
    void ReduceEnemyHealth(float damage);

  private:
    void die();
};

}  // namespace game
