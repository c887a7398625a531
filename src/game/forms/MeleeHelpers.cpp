/*
 * Small null-tolerant wrappers drive the attack effects, sounds, animation layer and buttons, and
 * strike deals the damage. areaStomp gathers colliders and sends each one's object through strike,
 * which picks the health component by tag and calls feelBlow when the blow took effect. The
 * functions keep no state of their own.
 */
#include "game/forms/MeleeHelpers.h"

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Rumble.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"

namespace game::melee {

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->setActive(visible);
}

void playOnce(const engine::Ref<engine::AudioSource>& source, const std::string& clip) {
    if (engine::AudioSource* s = source.get(); s && !clip.empty()) s->playOneShot(clip);
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get()) s->play();
}

void footstep(const engine::Ref<engine::AudioSource>& source, const std::vector<std::string>& clips,
              size_t index) {
    // An index past the end is silent, so a form with one clip in the list sounds for step 0 and
    // skips step 1.
    if (index < clips.size()) playOnce(source, clips[index]);
}

void startAttack(const engine::Ref<engine::Animator>& anim, const char* trigger, float weight) {
    engine::Animator* a = anim.get();
    if (!a) return;
    a->setTrigger(trigger);
    // The weight stays until setAttackWeight changes it, so the caller has to lower it when the
    // attack ends.
    a->setLayerWeight(kAttackLayer, weight);
}

void setAttackWeight(const engine::Ref<engine::Animator>& anim, float weight) {
    if (engine::Animator* a = anim.get()) a->setLayerWeight(kAttackLayer, weight);
}

void setInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable) {
    for (const auto& button : buttons) {
        if (engine::Button* b = button.get()) b->interactable = interactable;
    }
}

namespace {

// A blow that lands is seen, heard and felt as a shot's is: its sparks and hit sound where
// it struck, and a light rumble of the pad.
void feelBlow(engine::World& world, engine::Vec3 at) {
    // Without the template the sparks are skipped, but the rumble still plays.
    if (world.templates().has(kImpactSparks)) {
        world.instantiate(kImpactSparks, at, engine::Quat::identity());
    }
    engine::Rumble::of(world).request(0.3f, 0.5f, 0.1f);
}

}  // namespace

void strike(engine::GameObject& target, float enemyDamage, int carDamage) {
    engine::World& world = target.world();
    // World and position are read before any damage, because the target may be gone by the time
    // feelBlow needs them. The point is lifted one unit above the object's origin.
    const engine::Vec3 at = target.transform().position() + engine::Vec3{0, 1, 0};
    if (target.compareTag("Enemy")) {
        if (auto* robot = target.getComponent<EnemyFireGroundedRobot>()) {
            const engine::Ref<EnemyFireGroundedRobot> hit(robot);
            const float before = robot->enemyHealth;
            robot->ReduceEnemyHealth(enemyDamage);
            // An empty handle means the blow removed the robot, which counts as landed. Otherwise
            // health must have dropped: 300 before and 50 after gives feedback, 300 both times
            // gives none.
            if (!hit.get() || hit->enemyHealth < before) feelBlow(world, at);
        }
    }
    if (target.compareTag("TrafficCar")) {
        if (auto* car = target.getComponent<DamageManager>()) {
            const engine::Ref<DamageManager> hit(car);
            const int before = car->HP;
            car->ApplyDamage(carDamage);
            if (!hit.get() || hit->HP < before) feelBlow(world, at);
        }
    }
}

int areaStomp(engine::World& world, engine::Vec3 centre, float radius) {
    const std::vector<engine::Collider*> found =
        engine::Physics::overlapSphere(world, centre, radius, engine::kAllLayers, false);
    // Handles, because a kill may wreck or hide what later entries point at.
    std::vector<engine::Ref<engine::GameObject>> targets;
    targets.reserve(found.size());
    // One entry per collider, so an object carrying two colliders appears twice and is struck
    // again if its handle still resolves.
    for (engine::Collider* c : found) targets.emplace_back(&c->gameObject());
    for (const auto& target : targets) {
        if (engine::GameObject* o = target.get()) strike(*o, kStompDamage, kStompCarDamage);
    }
    // Counts untagged colliders as well, so a result above zero does not prove that anything was
    // hurt.
    return static_cast<int>(found.size());
}

}  // namespace game::melee
