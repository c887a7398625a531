/*
 * Switches one dragon body between walking and flying by turning two sets of components, cameras
 * and buttons on and off. WalkDragon and FlyingDragon are mirror images, so a part added to one
 * mode needs its opposite in the other. Both record the mode in the GameManager's isDragonFly,
 * which the footsteps read back. Attacks raise an animator layer and lower one later through a
 * delayed call, and the fire button is latched from press to release.
 */
#include "game/forms/DragonFlyController.h"

#include "game/forms/DragonFlightModel.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr int kFlightLayer = 1;
constexpr int kGroundAttackLayer = 2;
constexpr float kAttackTime = 1.5f;

// Unset references are skipped here and in enable, so a scene may leave out parts of either mode.
void show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

template <class C>
void enable(const engine::Ref<C>& component, bool enabled) {
    if (C* c = component.get()) c->setEnabled(enabled);
}

void setDragonFly(bool flying) {
    if (GameManager* gm = GameManager::instance.get()) gm->isDragonFly = flying;
}

// Without a GameManager the dragon counts as walking, so its footsteps still sound.
bool dragonFlies() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->isDragonFly;
}

}  // namespace

void DragonFlyController::describe(engine::TypeBuilder<DragonFlyController>& t) {
    MM_FIELDS(t, dragonanim, dragonrigidbody, vinput, vcontroller, helicontroller, helicontrolpanel,
              flyButton, flycontrol, fire, groundfire, Flyfire, walksource, walksound, dragonsource,
              dragonroar, dragonflysource, dragonfly, dragonflycam, dragonwalkcam, trackpad);
    t.readOnly<bool>("breathing", [](const DragonFlyController& c) { return c.breathing(); });
    MM_OPS(t, WalkDragon, FlyingDragon, GroundAttack, GroundAttack_2, UnWeightLayer, pointdownfire,
           pointup, DragonWalk, DragonFly);
}

void DragonFlyController::onEnable() {
    // Each enabling starts on foot, even if the dragon was disabled in mid-air.
    WalkDragon();
}

void DragonFlyController::start() {
    for (const auto& control : flycontrol) show(control, false);
    show(Flyfire, false);
    show(groundfire, true);
}

void DragonFlyController::setLayerWeight(int layer, float weight) {
    if (engine::Animator* anim = dragonanim.get()) anim->setLayerWeight(layer, weight);
}

void DragonFlyController::WalkDragon() {
    if (engine::Animator* anim = dragonanim.get()) anim->setBool("Fly", false);
    setLayerWeight(kFlightLayer, 0);
    // On foot gravity holds the body down, and all rotation is frozen so that physics contacts
    // cannot tip it over.
    if (engine::Rigidbody* body = dragonrigidbody.get()) {
        body->setDrag(0);
        body->setAngularDrag(0.05f);
        body->setUseGravity(true);
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
    enable(vinput, true);
    enable(vcontroller, true);
    enable(helicontroller, false);
    enable(helicontrolpanel, false);
    show(flyButton, true);
    for (const auto& control : flycontrol) show(control, false);
    show(Flyfire, false);
    show(groundfire, true);
    show(dragonflycam, false);
    show(dragonwalkcam, true);
    show(trackpad, true);
    setDragonFly(false);
}

void DragonFlyController::FlyingDragon() {
    setLayerWeight(kFlightLayer, 1);
    if (engine::Animator* anim = dragonanim.get()) anim->setBool("Fly", true);
    // In the air gravity is off and the flight model supplies the lift; the higher drag makes the
    // body slow down once the forces stop. Yaw has to stay free for the turning torque, while
    // pitch and roll are frozen against physics because bank sets them on the transform.
    if (engine::Rigidbody* body = dragonrigidbody.get()) {
        body->setDrag(1);
        body->setAngularDrag(4);
        body->setUseGravity(false);
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
    }
    enable(vinput, false);
    enable(vcontroller, false);
    enable(helicontroller, true);
    enable(helicontrolpanel, true);
    show(flyButton, false);
    for (const auto& control : flycontrol) show(control, true);
    show(Flyfire, true);
    // The spawn belongs to the call and not to a change of mode, so calling this again in the air
    // brings another car.
    if (GameManager* gm = GameManager::instance.get()) gm->SpawnEnemyCarAi();
    show(groundfire, false);
    show(dragonflycam, true);
    show(dragonwalkcam, false);
    show(trackpad, false);
    setDragonFly(true);
}

void DragonFlyController::GroundAttack() {
    setLayerWeight(kGroundAttackLayer, 1);
    if (engine::Animator* anim = dragonanim.get()) anim->setTrigger("fire");
    // The method is found by its name as text, so renaming UnWeightLayer means changing this
    // string too.
    invoke("UnWeightLayer", kAttackTime);
}

void DragonFlyController::GroundAttack_2() {
    setLayerWeight(kFlightLayer, 1);
    if (engine::Animator* anim = dragonanim.get()) anim->setTrigger("flyfire");
    invoke("UnWeightLayer", kAttackTime);
}

void DragonFlyController::UnWeightLayer() {
    setLayerWeight(kGroundAttackLayer, 0);
}

void DragonFlyController::pointdownfire() {
    // The roar comes before the latch test, so it sounds on every press event, even when no new
    // breath follows.
    if (engine::AudioSource* source = dragonsource.get()) source->playOneShot(dragonroar);
    if (breathing_) return;
    // The latch is set even if the launcher is unset or inactive; that press is spent, and pointup
    // has to come before the next try.
    breathing_ = true;
    engine::WeaponLauncher* launcher = fire.get();
    if (launcher && launcher->gameObject().activeInHierarchy()) launcher->shoot();
}

void DragonFlyController::pointup() {
    breathing_ = false;
}

void DragonFlyController::DragonWalk() {
    // Walk events that arrive during flight are dropped, so no footsteps sound in the air.
    if (dragonFlies()) return;
    if (engine::AudioSource* source = walksource.get()) source->playOneShot(walksound);
}

void DragonFlyController::DragonFly() {
    if (engine::AudioSource* source = dragonflysource.get()) source->playOneShot(dragonfly);
}

}  // namespace game
