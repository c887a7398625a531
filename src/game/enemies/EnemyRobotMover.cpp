/*
 * Moves the animator's "Idle" value step by step toward a chosen whole pose, holds it for eight
 * seconds, then draws the next.
 */
#include "game/enemies/EnemyRobotMover.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {
namespace {
constexpr float kHoldPose = 8;
constexpr float kGlide = 0.01f;
}  // namespace

void EnemyRobotMover::describe(engine::TypeBuilder<EnemyRobotMover>& t) {
    MM_FIELDS(t, animator, maxIdleAnim, random);
    MM_OPS(t, DisableThings);
    MM_ROUTINES(t, IdleRandomAnimation);
}

void EnemyRobotMover::start() {
    startRoutine("IdleRandomAnimation");
}

engine::Routine EnemyRobotMover::IdleRandomAnimation() {
    while (true) {
        engine::Animator* a = animator.get();
        if (!a) co_return;
        const float idle = a->getFloat("Idle");
        // The cast drops the fraction, so the approach matters: rising from 1 to pose 2 ends near
        // 2.00, while falling from 3 already ends near 2.99.
        const int pose = static_cast<int>(idle);
        if (pose == random) {
            co_await engine::WaitForSeconds{kHoldPose};
            random = world().random().range(0, maxIdleAnim);
            // A new routine continues with the new pose, and this one ends so that two never move
            // the value together.
            startRoutine("IdleRandomAnimation");
            co_return;
        }
        a->setFloat("Idle", pose < random ? idle + kGlide : idle - kGlide);
        co_await engine::nextFrame;
    }
}

void EnemyRobotMover::DisableThings() {
    if (auto* agent = getComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
}

}  // namespace game
