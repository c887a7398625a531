/*
 * Counts damage down and, once health is gone, removes the object in one of two ways chosen by its
 * tag. A vehicle goes through wreckVehicle, which puts a wreck in its place; anything else goes
 * through blowUp, which ends in KillEnemy and a delayed removal. Both paths set Dead, and
 * ReduceEnemyHealth ignores every hit after that.
 */
#include "game/enemies/MuscleCarHealthFunctionality.h"

#include "game/enemies/EnemyCarAI.h"
#include "game/session/LevelStats.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

constexpr const char* kVehicleTag = "Vehicle";
constexpr float kBlastLifetime = 1.5f;
constexpr float kRemoveDelay = 2.5f;
constexpr float kBlastVolume = 0.7f;

// Accepts null, so callers can pass the result of a component lookup without testing it.
void switchOff(engine::Component* component) {
    if (component) component->setEnabled(false);
}

}  // namespace

void MuscleCarHealthFunctionality::describe(engine::TypeBuilder<MuscleCarHealthFunctionality>& t) {
    MM_FIELDS(t, EnemyHealth, HealthCanvas, BlastObject, BlastLocation, audioSource,
              DestructionObject, DestructionObjectB, DestroyedMaterial, TriggerCollider,
              BodyCollider, RobotEnemy, TowerGun, Dead, once, onceDead, BlastSound, LowPitch,
              HighPitch, DestroyedCar);
    MM_OPS(t, ReduceEnemyHealth);
}

void MuscleCarHealthFunctionality::awake() {
    // Vehicles skip the lookup because wreckVehicle plays no sound.
    if (!gameObject().compareTag(kVehicleTag)) audioSource = getComponent<engine::AudioSource>();
}

void MuscleCarHealthFunctionality::ReduceEnemyHealth(float damage) {
    if (Dead) return;
    EnemyHealth -= damage;
    // Zero counts as destroyed: with 10 health left, a hit of 9 is survived and a hit of 10 is
    // not.
    if (EnemyHealth > 0) return;
    if (gameObject().compareTag(kVehicleTag)) {
        wreckVehicle();
    } else {
        blowUp();
    }
}

void MuscleCarHealthFunctionality::wreckVehicle() {
    // The object lasts until the end of the frame; without this a second hit in the same
    // frame would leave a second wreck.
    Dead = true;
    switchOff(getComponent<engine::BoxCollider>());
    // The navigation mesh's obstacle here is a non-walkable source box.
    switchOff(getComponent<engine::NavMeshSource>());
    engine::Transform& root = vehicleRoot();
    switchOff(root.gameObject().getComponent<engine::MeshRenderer>());
    if (!DestroyedCar.empty()) {
        world().instantiate(DestroyedCar, root.position(), root.rotation());
    }
    world().destroy(gameObject());
}

engine::Transform& MuscleCarHealthFunctionality::vehicleRoot() {
    // A vehicle parked in a level stops below the level: the level's root is not the
    // vehicle's, and its wreck belongs where the vehicle stood.
    engine::Transform* root = &transform();
    // For a level holding a car that holds a body, the climb from the body moves to the car, sees
    // LevelStats on the next parent and stops, returning the car.
    while (engine::Transform* parent = root->parent()) {
        if (parent->gameObject().getComponent<LevelStats>()) break;
        root = parent;
    }
    return *root;
}

void MuscleCarHealthFunctionality::blowUp() {
    // A tower gun blasts at its own pose even when a BlastLocation is set; the others fall back to
    // theirs when none is.
    const engine::Transform& at =
        TowerGun || !BlastLocation ? transform() : BlastLocation->transform();
    if (!BlastObject.empty()) {
        if (engine::GameObject* blast =
                world().instantiate(BlastObject, at.position(), at.rotation())) {
            // The blast has its own timer and is gone a second before the object that caused it.
            world().destroy(*blast, kBlastLifetime);
        }
    }
    if (engine::GameObject* canvas = HealthCanvas.get()) canvas->setActive(false);
    // Set before the delayed removal, since the object can still be hit in the meantime.
    Dead = true;
    switchOff(TriggerCollider.get());
    switchOff(BodyCollider.get());
    if (!RobotEnemy) switchOff(getComponent<EnemyCarAI>());
    if (!once) {
        once = true;
        if (engine::AudioSource* source = audioSource.get()) {
            source->setVolume(kBlastVolume);
            source->setPitch(world().random().range(LowPitch, HighPitch));
            source->playOneShot(BlastSound);
        }
        KillEnemy();
    }
}

void MuscleCarHealthFunctionality::KillEnemy() {
    if (RobotEnemy) {
        // A robot's body disappears at once, although its object stays until the delay has passed.
        if (engine::GameObject* body = DestructionObjectB.get()) body->setActive(false);
    }
    world().destroy(gameObject(), kRemoveDelay);
}

}  // namespace game
