/*
 * Drives an enemy car from chase to attack. start picks the target from GameManager, and update
 * keeps giving its position to the nav agent. Near a collider tagged Player the trigger callbacks
 * take over: entering switches the agent off, which also stops update's planning, staying turns
 * the car and fires when CanFire allows, and leaving switches the agent back on. CanFire goes
 * false with a shot and true again when NextFireReady runs.
 */
#include "game/enemies/EnemyCarAI.h"

#include "game/session/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {

constexpr const char* kTag = "EnemyCarAI";
constexpr const char* kPlayerTag = "Player";
constexpr int kWheelFollowers = 2;

bool isPlayer(const engine::Collider& other) {
    return other.gameObject().compareTag(kPlayerTag);
}

}  // namespace

void EnemyCarAI::describe(engine::TypeBuilder<EnemyCarAI>& t) {
    MM_FIELDS(t, OuterCircle, CanFire, Navigator, TargetPlayer, NotFoundPlayer,
              EnemyMissileLocation, EnemyMissile, EnemyMissileFireRate, GunAnimator,
              FrontWheelAnimator, raysound, droid);
    MM_OPS(t, NextFireReady, SetTarget);
    t.shared("instance", instance);
}

void EnemyCarAI::awake() {
    if (!instance) instance = this;
}

void EnemyCarAI::start() {
    Navigator = getComponent<engine::NavMeshAgent>();
    SetTarget();
}

void EnemyCarAI::SetTarget() {
    GameManager* session = GameManager::instance.get();
    engine::GameObject* player = session ? session->activePlayer.get() : nullptr;
    if (!player) {
        engine::log::error(kTag, name() + " has no active player to chase");
        // With no target, update returns early and onTriggerStay skips the turn, so no chase is
        // planned until SetTarget finds a player.
        TargetPlayer = nullptr;
        return;
    }
    TargetPlayer = player->transform();
}

void EnemyCarAI::update() {
    engine::NavMeshAgent* agent = Navigator.get();
    engine::Transform* target = TargetPlayer.get();
    // A switched-off agent is held still at the player; planning for it would be wasted.
    if (!agent || !target || !agent->isActiveAndEnabled()) return;
    // While the target form is switched off, no new destination is set.
    if (agent->isOnNavMesh() && target->gameObject().activeInHierarchy()) {
        agent->setDestination(target->position());
    }
}

void EnemyCarAI::holdPosition(bool hold) {
    if (engine::NavMeshAgent* agent = Navigator.get()) agent->setEnabled(!hold);
    // A droid switches only its agent; the wheels below are left alone.
    if (droid) return;
    engine::Animator* wheels = FrontWheelAnimator.get();
    if (!wheels) return;
    wheels->setEnabled(!hold);
    engine::Transform& group = wheels->transform();
    for (int i = 0; i < kWheelFollowers && i < group.childCount(); ++i) {
        if (auto* follower = group.child(i).gameObject().getComponent<engine::LookAtTarget>()) {
            // Opposite to the animator: while the car is held the animation is off and the
            // followers are on, so the two do not both turn the wheels.
            follower->setEnabled(hold);
        }
    }
}

void EnemyCarAI::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) holdPosition(true);
}

void EnemyCarAI::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) holdPosition(false);
}

void EnemyCarAI::onTriggerStay(engine::Collider& other) {
    // Contacts reach switched-off components too; a car switched off (a wreck) holds fire.
    if (!enabled() || !isPlayer(other)) return;
    // Turns to the stored target, which need not be the object whose collider is in the trigger.
    if (engine::Transform* target = TargetPlayer.get()) transform().lookAt(target->position());
    if (CanFire) fire();
}

void EnemyCarAI::fire() {
    if (engine::Animator* gun = GunAnimator.get()) gun->setTrigger("FireGun");
    if (!EnemyMissile.empty()) {
        const engine::Transform& muzzle =
            EnemyMissileLocation ? *EnemyMissileLocation : transform();
        world().instantiate(EnemyMissile, muzzle.position(), muzzle.rotation());
    }
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(raysound);
    // The shot is spent even without a missile template. With a rate of 2, contacts during the
    // next two seconds only turn the car.
    CanFire = false;
    invoke("NextFireReady", EnemyMissileFireRate);
}

// fire() schedules this by its name in a string, so a rename has to be made there too.
void EnemyCarAI::NextFireReady() {
    CanFire = true;
}

}  // namespace game
