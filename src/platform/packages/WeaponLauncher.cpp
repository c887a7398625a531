/*
 * Fires shots from a pool: ready checks ammo, projectile and fire rate, then shoot spawns the
 * object, fills in its settings and launches it. Time and ammo are charged only after that, so a
 * failed spawn costs neither. Sound and flash come last and are optional.
 */
#include "platform/packages/WeaponLauncher.h"

#include "platform/audio/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/packages/ObjectPool.h"

namespace engine {

namespace {
// Frame times add up in floats; a shot due this frame must not slip to the next.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void WeaponLauncher::describe(TypeBuilder<WeaponLauncher>& t) {
    MM_FIELDS(t, projectile, muzzle, fireRate, speed, damage, kind, homing, target, ammo, lifetime,
              turnRate, lastShotTime, flash, flashSeconds, shotClip, shotSource);
    MM_OPS(t, shoot, ready, HideFlash);
}

bool WeaponLauncher::ready() const {
    if (ammo == 0 || projectile.empty()) return false;
    // The first shot need not wait, whatever lastShotTime holds. fireRate is the gap in seconds:
    // at 0.5, a shot at 2.0 allows the next at about 2.5.
    return !fired_ || world().time().time() - lastShotTime >= fireRate - kTimeSlack;
}

bool WeaponLauncher::shoot() {
    if (!ready()) return false;
    const Transform& from = muzzle ? muzzle->transform() : transform();
    GameObject* shot =
        ObjectPools::of(world()).spawn(projectile.name, from.position(), from.rotation());
    if (!shot) return false;
    auto* p = shot->getComponent<Projectile>();
    if (!p) p = &shot->addComponent<Projectile>();
    // A pooled shot may carry values from an earlier flight, so they are overwritten before
    // launch.
    p->owner = transform().root()->gameObject();
    p->damage = damage;
    p->speed = speed;
    p->lifetime = lifetime;
    p->turnRate = turnRate;
    p->kind = kind == ProjectileKind::Homing && !homing ? ProjectileKind::Straight : kind;
    p->target = target;
    p->launch();

    fired_ = true;
    lastShotTime = world().time().time();
    // Negative ammo never runs out, since only 0 blocks a shot and only positive counts drop.
    if (ammo > 0) --ammo;
    lastShot_ = p;
    if (AudioSource* sound = shotSource.get(); sound && !shotClip.empty())
        sound->playOneShot(shotClip);
    if (GameObject* f = flash.get()) {
        // Shown afresh, so its effect restarts with every shot.
        f->setActive(false);
        f->setActive(true);
        // A hide still pending from the previous shot would cut the new flash short.
        cancelInvoke("HideFlash");
        invoke("HideFlash", flashSeconds);
    }
    return true;
}

void WeaponLauncher::HideFlash() {
    if (GameObject* f = flash.get()) f->setActive(false);
}

}  // namespace engine
