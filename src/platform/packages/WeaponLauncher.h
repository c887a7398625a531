#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/packages/Projectile.h"

namespace engine {

class AudioSource;

// A gun, rocket pod or flame thrower: each shot is a copy of `projectile` (pooled when
// its template is poolable) leaving `muzzle` along its forward axis. The fire rate and
// the ammunition decide whether a shot leaves. Homing shots steer towards `target` only
// while `homing` is set; otherwise they fly straight.
class WeaponLauncher : public Component {
    MM_COMPONENT(WeaponLauncher, Component)

  public:
    static void describe(TypeBuilder<WeaponLauncher>& t);

    TemplateRef projectile;
    Ref<GameObject> muzzle;  // null: this object
    float fireRate = 0.2f;   // seconds of scaled time between shots
    float speed = 60;
    int damage = 10;
    ProjectileKind kind = ProjectileKind::Straight;
    bool homing = false;
    Ref<GameObject> target;
    int ammo = -1;  // -1: unlimited
    float lifetime = 3;
    float turnRate = 180;
    float lastShotTime = 0;
    // Shown for a moment with every shot (a muzzle flash); optional. A flash as long as
    // the time between shots stays up while the weapon keeps firing (a flame).
    Ref<GameObject> flash;
    float flashSeconds = kFlashSeconds;
    // Heard with every shot, from `shotSource`; optional.
    std::string shotClip;
    Ref<AudioSource> shotSource;
    static constexpr float kFlashSeconds = 0.06f;

    // Whether a shot left.
    bool shoot();
    bool ready() const;
    void HideFlash();
    // The shot of the last successful `shoot`.
    Projectile* lastShot() const { return lastShot_.get(); }

  private:
    bool fired_ = false;
    Ref<Projectile> lastShot_;
};

}  // namespace engine
