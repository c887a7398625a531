/*
 * Runs a robot that patrols waypoints until the player enters its trigger, then chases and
 * attacks. The per-frame update refreshes the aim point and advances the shot timer, while
 * WalkingWayPoints takes the decisions on a repeating tick and hands over to AttackPlayer as long
 * as isTarget is set. AttackPlayer tells update through timetrack whether the timer may run. It
 * raises the "Shoot" animation flag but spawns no bullets; those come from the EnemyShoot methods.
 */
#include "game/enemies/EnemyRobotShooter.h"

#include <algorithm>

#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotMover.h"
#include "game/session/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game {
namespace {

constexpr float kTick = 1.0f;
constexpr float kExtraTick = 4.0f;
// Compared only on a tick, so a phase that starts with the timer at 0 ends at about three seconds:
// ticks at 1 and 2 are too early, the one at 3 passes.
constexpr float kPhase = 2.5f;
constexpr float kPatrolSpeed = 5, kPatrolAcceleration = 8;
constexpr float kChaseSpeed = 10, kChaseAcceleration = 8;
constexpr float kBrake = 100;
constexpr float kKnockBack = 5;
constexpr float kKnockBackDamage = 500;

bool aimsAtChildTwo(std::string_view name) {
    return name == "Car1" || name == "Car2" || name == "Car3" || name == "Bull" ||
           name == "Elephant" || name == "Dino";
}

}  // namespace

void EnemyRobotShooter::describe(engine::TypeBuilder<EnemyRobotShooter>& t) {
    MM_FIELDS(t, rgb, wayPoint, bulletParticle, bulletSpawnPoint, bulletDoubleSpawnPoint,
              bulletSpeed, targetOther, playerTarget, isShoot, isWalker, agent, eRM, random,
              isTarget, once, eFG, timer, reloading, timetrack, distancevalue);
    MM_OPS(t, WalkingWayPoints, AttackPlayer, EnemyShoot, EnemyShoot_Left, EnemyShoot_Right,
           DoubleGallop, DisableThings);
}

engine::GameObject* EnemyRobotShooter::aimPointOf(engine::GameObject& form) {
    const int child = form.name() == "RobotPlayer" ? 0 : aimsAtChildTwo(form.name()) ? 2 : -1;
    // Unlisted names arrive here as -1 and are aimed at directly. So is a form with too few
    // children: a "Bull" with two has indices 0 and 1, and child 2 does not exist.
    if (child < 0 || child >= form.transform().childCount()) return &form;
    return &form.transform().child(child).gameObject();
}

void EnemyRobotShooter::start() {
    reloading = false;
    timetrack = false;
    once = false;
    // Waypoints set beforehand are dropped. Without a session or its spawnPoints the list stays
    // empty, and the robot does not patrol.
    wayPoint.wP.clear();
    if (GameManager* session = GameManager::instance.get(); session && session->spawnPoints) {
        engine::Transform& points = session->spawnPoints->transform();
        for (int i = 0; i < points.childCount(); ++i) {
            wayPoint.wP.emplace_back(&points.child(i).gameObject());
        }
    }
    if (!once) {
        once = true;
        // One additional decision at four seconds, besides the repeating ones that begin after the
        // first second.
        invoke("WalkingWayPoints", kExtraTick);
    }
    invokeRepeating("WalkingWayPoints", kTick, kTick);
    timer = 0;
}

void EnemyRobotShooter::update() {
    GameManager* session = GameManager::instance.get();
    engine::GameObject* player = session ? session->activePlayer.get() : nullptr;
    if (!player) {
        // Without a player there is nothing to aim at, and the shot timer waits.
        playerTarget = nullptr;
        return;
    }
    // This replaces what onTriggerEnter chose, so the active player's aim point applies from the
    // next update on.
    playerTarget = aimPointOf(*player);
    // While timetrack is set the timer keeps its value, so a phase interrupted by a chase resumes
    // where it stopped.
    if (!timetrack) timer += world().time().deltaTime();
}

void EnemyRobotShooter::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.compareTag("Player")) {
        isTarget = true;
        if (object.name() == "RobotPlayer" || aimsAtChildTwo(object.name())) {
            playerTarget = aimPointOf(object);
        }
        // Patrolling needs this flag, so a robot that starts without it stands idle until it has
        // met the player.
        isWalker = true;
        // The detection sphere may sit on a child of the robot.
        for (auto* sphere : gameObject().getComponentsInChildren<engine::SphereCollider>()) {
            if (sphere->isTrigger()) sphere->setEnabled(false);
        }
    } else if (targetOther) {
        isTarget = true;
        playerTarget = targetOther;
    }
}

void EnemyRobotShooter::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) isTarget = false;
}

// The value's type picks the overload: 1.0f sets a float, whereas a plain 1 or 1.0 would be
// ambiguous and not compile. Without a mover or animator both do nothing.
void EnemyRobotShooter::setAnim(const char* parameter, bool value) {
    if (eRM && eRM->animator) eRM->animator->setBool(parameter, value);
}

void EnemyRobotShooter::setAnim(const char* parameter, float value) {
    if (eRM && eRM->animator) eRM->animator->setFloat(parameter, value);
}

engine::GameObject* EnemyRobotShooter::waypoint(int index) const {
    // `random` is a stored field and may not fit the list built in start, so an index outside it
    // gives null rather than a read past the end.
    if (index < 0 || static_cast<size_t>(index) >= wayPoint.wP.size()) return nullptr;
    return wayPoint.wP[static_cast<size_t>(index)].get();
}

void EnemyRobotShooter::WalkingWayPoints() {
    // Runs before the agent check, so eFG gets its tick even when the robot has no agent.
    if (eFG) eFG->MyUpdate();
    engine::NavMeshAgent* mover = agent.get();
    if (!mover) return;
    if (isTarget) {
        AttackPlayer();
        return;
    }
    // Both flags are cleared first, so a robot that returns on the next test is left standing.
    setAnim("Shoot", false);
    setAnim("StartWalk", false);
    if (wayPoint.wP.empty() || !isWalker) return;
    mover->acceleration = kPatrolAcceleration;
    setAnim("StartWalk", true);
    mover->speed = kPatrolSpeed;
    engine::GameObject* goal = waypoint(random);
    if (goal && mover->isOnNavMesh()) mover->setDestination(goal->transform().position());
    if (goal &&
        engine::distance(transform().position(), goal->transform().position()) < distancevalue) {
        // A single waypoint has nothing else to draw: the robot keeps it.
        const int count = static_cast<int>(wayPoint.wP.size());
        if (count > 1) {
            const int previous = random;
            // Redrawing until the index changes makes the robot leave the point it has just
            // reached.
            do {
                random = world().random().range(0, count);
            } while (random == previous);
        }
    }
    goal = waypoint(random);
    // The index may have changed above; setting the destination again sends the robot to the new
    // point in this same tick.
    if (goal && mover->isOnNavMesh()) mover->setDestination(goal->transform().position());
}

void EnemyRobotShooter::AttackPlayer() {
    engine::Animator* animator = eRM ? eRM->animator.get() : nullptr;
    if (animator && animator->getBool("Electricuted")) {
        // While "Electricuted" is set the robot stops shooting and takes no further decision; the
        // agent keeps its last orders.
        animator->setBool("Shoot", false);
        return;
    }
    engine::GameObject* target = playerTarget.get();
    if (!target) return;
    // The agent must exist here. WalkingWayPoints checks it before calling, and any other caller
    // has to do the same.
    engine::NavMeshAgent& mover = *agent;
    const float d = engine::distance(transform().position(), target->transform().position());
    // With the default 15, a distance of 15.1 chases and 14.9 halts and fires. At exactly 15
    // neither branch runs and the robot carries on as before.
    if (d > distancevalue) {
        timetrack = true;
        if (mover.isOnNavMesh()) {
            mover.setDestination(target->transform().position());
            mover.setStopped(false);
        }
        setAnim("StartWalk", true);
        setAnim("Shoot", false);
        setAnim("Move", 1.0f);
        mover.speed = kChaseSpeed;
        mover.acceleration = kChaseAcceleration;
    } else if (d < distancevalue) {
        if (mover.isOnNavMesh()) {
            mover.setStopped(true);
            // The next patrol or chase tick sets the acceleration back to 8.
            mover.acceleration = kBrake;
        }
        if (eFG && eFG->enemyHealth > 0) {
            // Firing and reloading take turns on one timer. The animation flags below follow the
            // phase in which the tick began, so a switch made here shows only on the next tick.
            if (reloading) {
                timetrack = false;
                if (timer > kPhase) {
                    timer = 0;
                    reloading = false;
                }
                setAnim("Shoot", false);
                setAnim("Reloading", true);
            } else {
                setAnim("StartWalk", false);
                setAnim("Move", 0.0f);
                setAnim("Shoot", true);
                mover.transform().lookAt(target->transform().position());
                timetrack = false;
                if (timer > kPhase) {
                    timer = 0;
                    reloading = true;
                }
            }
        }
    }
    // Kept last so that it overrides a "Shoot" flag raised above in the same tick.
    if (GameManager* session = GameManager::instance.get(); session && session->gameOver) {
        setAnim("Shoot", false);
    }
}

void EnemyRobotShooter::shootFrom(const ObjectRef& muzzle) {
    engine::GameObject* point = muzzle.get();
    if (!point) return;
    engine::Transform& at = point->transform();
    engine::GameObject* bullet = world().instantiate(bulletParticle, at.position(), at.rotation());
    if (!bullet) return;
    if (auto* body = bullet->getComponent<engine::Rigidbody>()) {
        // The muzzle's forward direction alone decides where the bullet goes; the target is not
        // consulted.
        body->setVelocity(at.forward() * bulletSpeed);
    }
}

void EnemyRobotShooter::EnemyShoot() {
    shootFrom(bulletSpawnPoint);
}

void EnemyRobotShooter::EnemyShoot_Left() {
    // Entry 0 is the left muzzle and entry 1 the right, so with a single entry DoubleGallop fires
    // only the left.
    if (!bulletDoubleSpawnPoint.empty()) shootFrom(bulletDoubleSpawnPoint[0]);
}

void EnemyRobotShooter::EnemyShoot_Right() {
    if (bulletDoubleSpawnPoint.size() > 1) shootFrom(bulletDoubleSpawnPoint[1]);
}

void EnemyRobotShooter::DoubleGallop() {
    EnemyShoot_Left();
    EnemyShoot_Right();
}

void EnemyRobotShooter::DisableThings() {
    if (agent) agent->setEnabled(false);
    if (engine::Rigidbody* body = rgb.get()) {
        // A kinematic body ignores forces, so this must come before the two impulses that throw
        // the robot back and up.
        body->setIsKinematic(false);
        body->addForce(-transform().forward() * kKnockBack, engine::ForceMode::Impulse);
        body->addForce(transform().up() * kKnockBack, engine::ForceMode::Impulse);
    }
    if (eFG) eFG->ReduceEnemyHealth(kKnockBackDamage);
}

}  // namespace game
