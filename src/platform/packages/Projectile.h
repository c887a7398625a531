#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"
#include "platform/packages/DamagePack.h"

namespace engine {

enum class ProjectileKind { Straight, Ballistic, Homing };

// A shot of a weapon launcher. It flies from its launch (by its rigidbody when it has a
// dynamic one, else by itself each physics step), and on its first hit of something that
// is neither its owner nor a bullet it hands the damage to the hit rule and ends: back to
// its pool when it is a pool member, destroyed otherwise. It also ends after `lifetime`.
//
// Each physics step it also casts along the path it covered, so a fast shot cannot pass
// through a thin target between two steps.
class Projectile : public Component {
    MM_COMPONENT(Projectile, Component)

  public:
    using HitRule = std::function<void(GameObject& hit, const DamagePack& pack)>;
    static void describe(TypeBuilder<Projectile>& t);

    // The rule every projectile hit goes through. Empty restores the default: the message
    // "ApplyDamage" with the pack, to whatever receivers the hit object has.
    static void setHitRule(HitRule rule);
    static void sendApplyDamage(GameObject& hit, const DamagePack& pack);

    int damage = 10;
    float speed = 60;
    ProjectileKind kind = ProjectileKind::Straight;
    float lifetime = 3;
    // Degrees per second a homing shot turns towards its target.
    float turnRate = 180;
    Ref<GameObject> target;
    Ref<GameObject> owner;

    // Starts a flight from the current pose along the object's forward axis.
    void launch();
    // Back to the pool or destroyed; a finished shot hits nothing more.
    void finish();
    bool flying() const { return flying_; }
    Vec3 velocity() const;

    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

  private:
    bool ignores(const GameObject& other) const;
    bool hasTriggerCollider() const;
    void hit(GameObject& other);
    // The nearest acceptable collider between two points, if any.
    GameObject* sweep(Vec3 from, Vec3 to) const;

    bool flying_ = false;
    bool hitting_ = false;
    Vec3 velocity_;  // used when no dynamic rigidbody moves the shot
    Vec3 previousPosition_;
};

}  // namespace engine
