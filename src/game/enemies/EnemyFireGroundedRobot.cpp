/*
 * Keeps an enemy robot's health, its bar and the steps of its death. onEnable adds the robot to
 * GameManager's num and takes its current health as full. ReduceEnemyHealth lowers the health,
 * redraws the bar through MyUpdate and at zero or below calls die. die pays for the kill, shuts
 * the robot's parts down, leaves the wreck and takes the robot out of num again.
 */
#include "game/enemies/EnemyFireGroundedRobot.h"

#include "game/enemies/EnemyRobotMover.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/outcome/SessionRecord.h"
#include "game/outcome/UIManager.h"
#include "game/session/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/MinimapItem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace game {

void EnemyFireGroundedRobot::describe(engine::TypeBuilder<EnemyFireGroundedRobot>& t) {
    MM_FIELDS(t, destroyedEnemy, enemyHealth, totalhealth, mainCanvas, healthSlider, blast,
              coinblast, dead, lockToY, triggerAnime, destroyPoints, rb, eRS, effectposition,
              camelRun, camelRuntransform, camelTemplate);
    MM_OPS(t, MyUpdate, ReduceEnemyHealth);
}

void EnemyFireGroundedRobot::onEnable() {
    if (GameManager* session = GameManager::instance.get()) ++session->num;
    totalhealth = enemyHealth;
}

void EnemyFireGroundedRobot::MyUpdate() {
    // Health 60 of 100 fills 0.6 of the bar; the zero test avoids dividing by an empty total.
    if (healthSlider && totalhealth != 0) healthSlider->setFillAmount(enemyHealth / totalhealth);
}

void EnemyFireGroundedRobot::ReduceEnemyHealth(float damage) {
    // A robot with no shooter reference cannot be hurt either, and refused damage is dropped, not
    // saved up.
    if (!eRS || !eRS->isTarget) return;
    enemyHealth -= damage;
    MyUpdate();
    if (enemyHealth <= 0) die();
}

void EnemyFireGroundedRobot::die() {
    const engine::Vec3 at = transform().position();
    const int camel = world().random().range(0, 2);
    world().instantiate(blast, at + engine::Vec3{0, 8, 0}, engine::Quat::identity());
    // A robot already dead still shows the blast but is not paid for or taken out of num a second
    // time.
    if (dead) return;
    // A pick past the end of the list spawns nothing: with one entry, a pick of 1 is skipped.
    if (camelRun && static_cast<size_t>(camel) < camelRuntransform.size()) {
        if (engine::GameObject* start = camelRuntransform[static_cast<size_t>(camel)].get()) {
            world().instantiate(camelTemplate, start->transform().position(),
                                start->transform().rotation());
        }
    }
    SessionRecord::of(world()).kills += 1;
    UIManager::instance->AddToReward(kKillReward, true);
    world().instantiate(coinblast, at + engine::Vec3{0, 0.5f, 0}, engine::Quat::identity());

    if (mainCanvas) mainCanvas->setActive(false);
    transform().setParent(nullptr);
    if (auto* marker = getComponent<engine::MinimapItem>()) marker->remove();
    auto* mover = getComponent<EnemyRobotMover>();
    if (mover && mover->animator) {
        // Shoot is cleared first so the animator is not asked to shoot and die at once.
        mover->animator->setBool("Shoot", false);
        mover->animator->setTrigger("Dead");
    }
    if (mover) mover->setEnabled(false);
    if (auto* agent = getComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
    setEnabled(false);
    // Uses the position read at the top, so blast, coins and wreck share one spot apart from their
    // height offsets.
    world().instantiate(destroyedEnemy, at, transform().rotation());
    dead = true;
    if (GameManager* session = GameManager::instance.get()) --session->num;
    world().destroy(gameObject());
}

}  // namespace game
