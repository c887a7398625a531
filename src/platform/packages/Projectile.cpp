/*
 * A flight runs from launch to finish, and flying_ gates movement and hits between them. With a
 * dynamic rigidbody, physics moves the shot and fixedUpdate sweeps the path already covered;
 * otherwise fixedUpdate moves the shot itself and sweeps that step. Sweeps, collisions and trigger
 * entries all end in hit, which runs the one hit rule shared by all projectiles and then finishes
 * the flight.
 */
#include "platform/packages/Projectile.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/packages/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr std::string_view kBulletTag = "Bullet";
constexpr float kMinSweep = 1e-5f;
// A sweep reaches this far past the shot: a face lying exactly where one step ends is
// missed by that cast and starts the next one inside the target, where casts see nothing.
constexpr float kSweepReach = 0.05f;

Projectile::HitRule& hitRule() {
    static Projectile::HitRule rule = &Projectile::sendApplyDamage;
    return rule;
}

// A kinematic body counts as none, so fixedUpdate moves such a shot itself.
Rigidbody* dynamicBody(const GameObject& o) {
    Rigidbody* body = o.getComponent<Rigidbody>();
    return body && !body->isKinematic() ? body : nullptr;
}

}  // namespace

void Projectile::describe(TypeBuilder<Projectile>& t) {
    MM_FIELDS(t, damage, speed, kind, lifetime, turnRate, target, owner)
        .readOnly<bool>("flying", [](const Projectile& p) { return p.flying(); });
    MM_OPS(t, launch, finish);
}

// An empty rule restores the default, so hit can call the rule without checking it.
void Projectile::setHitRule(HitRule rule) {
    hitRule() = rule ? std::move(rule) : HitRule(&Projectile::sendApplyDamage);
}

void Projectile::sendApplyDamage(GameObject& hit, const DamagePack& pack) {
    hit.sendMessage("ApplyDamage", Value(std::any(pack)), SendMessageOptions::DontRequireReceiver);
}

void Projectile::launch() {
    // A finish still pending from an earlier launch would cut this flight short.
    cancelInvoke("finish");
    flying_ = true;
    // Without this reset the first sweep of a reused shot would start where its last flight left
    // off.
    previousPosition_ = transform().position();
    velocity_ = transform().forward() * speed;
    if (Rigidbody* body = dynamicBody(gameObject())) {
        body->setUseGravity(kind == ProjectileKind::Ballistic);
        body->setVelocity(velocity_);
        body->setAngularVelocity(Vec3::zero());
    }
    invoke("finish", lifetime);
}

void Projectile::finish() {
    cancelInvoke("finish");
    if (!flying_) return;
    // Cleared before the object is released or destroyed, so a finish called again from there
    // returns early.
    flying_ = false;
    if (gameObject().getComponent<PoolMember>()) {
        ObjectPools::of(world()).release(gameObject());
    } else {
        world().destroy(gameObject());
    }
}

// Physics may change a dynamic body's velocity at any step, while velocity_ then still holds the
// launch value.
Vec3 Projectile::velocity() const {
    if (Rigidbody* body = dynamicBody(gameObject())) return body->velocity();
    return velocity_;
}

void Projectile::fixedUpdate() {
    if (!flying_) return;
    Rigidbody* body = dynamicBody(gameObject());
    // The path the body covered in the last simulation step.
    if (body) {
        const Vec3 here = transform().position();
        // Catches a target that a fast shot jumped over between two steps, with no contact
        // reported.
        if (GameObject* other = sweep(previousPosition_, here)) return hit(*other);
        previousPosition_ = here;
    }

    const float dt = world().time().fixedDeltaTime();
    Vec3 v = body ? body->velocity() : velocity_;
    if (kind == ProjectileKind::Homing && target) {
        const Vec3 toTarget = target->transform().position() - transform().position();
        // Neither a zero offset nor a zero velocity has a heading to turn from or to.
        if (toTarget.sqrMagnitude() > kMinSweep && v.sqrMagnitude() > kMinSweep) {
            // The turn is capped at turnRate * dt per step, and the speed is kept: only the
            // direction of v changes.
            const Quat heading = Quat::rotateTowards(Quat::lookRotation(v),
                                                     Quat::lookRotation(toTarget), turnRate * dt);
            v = heading * Vec3::forward() * v.magnitude();
            transform().setRotation(heading);
        }
    }
    // Physics moves the body and, as launch set it up, applies gravity; doing either here would
    // count it twice.
    if (body) {
        body->setVelocity(v);
        return;
    }
    // Gravity changes the velocity before the move: from rest, with -10 and a step of 0.1, v
    // becomes -1 and the shot drops 0.1 in this same step.
    if (kind == ProjectileKind::Ballistic) v += PhysicsWorld::of(world()).gravity() * dt;
    velocity_ = v;
    const Vec3 from = transform().position();
    const Vec3 to = from + v * dt;
    transform().setPosition(to);
    previousPosition_ = to;
    // The shot already stands at the end of the step when the hit rule runs, not at the point of
    // contact.
    if (GameObject* other = sweep(from, to)) hit(*other);
}

void Projectile::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) hit(*collision.gameObject);
}

void Projectile::onTriggerEnter(Collider& other) {
    // A solid shot passing through someone's trigger volume has not hit anything, and nor
    // has a trigger shot entering a volume (a sight or firing range): only bodies are hit.
    if (other.isTrigger()) return;
    // A shot without a trigger collider gets its hits from onCollisionEnter and the sweeps
    // instead.
    if (hasTriggerCollider()) hit(other.gameObject());
}

bool Projectile::hasTriggerCollider() const {
    for (const Collider* c : gameObject().getComponentsInChildren<Collider>()) {
        if (c->isTrigger()) return true;
    }
    return false;
}

// Shared by sweep and hit, so other bullets, the shot's own children and the shooter's hierarchy
// are left out on every route. Without an owner no shooter is exempt.
bool Projectile::ignores(const GameObject& other) const {
    if (other.compareTag(kBulletTag)) return true;
    if (other.transform().isChildOf(transform())) return true;
    const GameObject* shooter = owner.get();
    return shooter && other.transform().isChildOf(shooter->transform());
}

GameObject* Projectile::sweep(Vec3 from, Vec3 to) const {
    const Vec3 path = to - from;
    const float length = path.magnitude();
    if (length < kMinSweep) return nullptr;
    PhysicsWorld& physics = PhysicsWorld::of(world());
    // All hits are walked rather than just one, so an ignored object does not shield the target
    // behind it. A step of 0.4 is cast as 0.45.
    for (const RaycastHit& h : physics.raycastAll(from, path / length, length + kSweepReach)) {
        GameObject* other = h.gameObject();
        if (!other || ignores(*other)) continue;
        if (!physics.layersCollide(gameObject().layer(), other->layer())) continue;
        return other;
    }
    return nullptr;
}

void Projectile::hit(GameObject& other) {
    if (!flying_ || hitting_ || ignores(other)) return;
    const DamagePack pack{damage, owner};
    // Guarded while the rule runs (whatever it sets off cannot make this shot hit twice),
    // and finished even when the rule throws.
    hitting_ = true;
    // The destructor runs on every way out of the scope. It clears hitting_ before finish, so a
    // pooled shot goes back ready to hit in its next flight.
    struct Finisher {
        Projectile& p;
        ~Finisher() {
            p.hitting_ = false;
            p.finish();
        }
    } finisher{*this};
    hitRule()(other, pack);
}

}  // namespace engine
