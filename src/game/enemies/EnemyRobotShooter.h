#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {
class Rigidbody;
class NavMeshAgent;
}  // namespace engine

namespace game {

class EnemyRobotMover;
class EnemyFireGroundedRobot;

// The patrol points of an enemy robot.
struct WayPoints {
    static constexpr std::string_view kRecordName = "WayPoints";
    static void describe(engine::RecordBuilder<WayPoints>& r) { MM_FIELDS(r, wP); }
    std::vector<engine::Ref<engine::GameObject>> wP;
};

// The enemy robot's mind: it idles or patrols the spawn points, notices the player in its
// detection volume, chases to its working range, then fires in bursts with reloads.
// Decisions are taken on a one-second tick.
class EnemyRobotShooter : public engine::Component {
    MM_COMPONENT(EnemyRobotShooter, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<EnemyRobotShooter>& t);

    engine::Ref<engine::Rigidbody> rgb;
    WayPoints wayPoint;
    engine::TemplateRef bulletParticle;
    ObjectRef bulletSpawnPoint;
    std::vector<ObjectRef> bulletDoubleSpawnPoint;
    float bulletSpeed = 40;
    ObjectRef targetOther;
    ObjectRef playerTarget;
    bool isShoot = false;
    bool isWalker = false;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<EnemyRobotMover> eRM;
    int random = 0;
    bool isTarget = false;
    bool once = false;
    engine::Ref<EnemyFireGroundedRobot> eFG;
    float timer = 0;
    bool reloading = false;
    bool timetrack = false;
    float distancevalue = 15;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void WalkingWayPoints();
    void AttackPlayer();
    void EnemyShoot();
    void EnemyShoot_Left();
    void EnemyShoot_Right();
    void DoubleGallop();
    void DisableThings();

    // The point of a player form that enemies aim at, chosen by the form object's name.
    static engine::GameObject* aimPointOf(engine::GameObject& form);

  private:
    void shootFrom(const ObjectRef& muzzle);
    void setAnim(const char* parameter, bool value);
    void setAnim(const char* parameter, float value);
    engine::GameObject* waypoint(int index) const;
};

}  // namespace game
