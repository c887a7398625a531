/*
 * Stores a body's settings and pending forces, and passes them to the physics simulation. While
 * body_ is set, velocities are read from and written to the Bullet body; otherwise the stored
 * copies stand in. Mass, constraint and kinematic changes are announced to the physics world,
 * while drag is just stored. Forces add up in four totals, and enabling or disabling the component
 * registers or removes it.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-7f;

}  // namespace

// Each property goes through the public getter and setter, so values set by name get the same
// clamping and change notices as direct calls.
void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.property<float>(
        "mass", [](const Rigidbody& r) { return r.mass(); },
        [](Rigidbody& r, float v) { r.setMass(v); });
    t.property<float>(
        "drag", [](const Rigidbody& r) { return r.drag(); },
        [](Rigidbody& r, float v) { r.setDrag(v); });
    t.property<float>(
        "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
        [](Rigidbody& r, float v) { r.setAngularDrag(v); });
    t.property<bool>(
        "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
        [](Rigidbody& r, bool v) { r.setUseGravity(v); });
    t.property<bool>(
        "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, bool v) { r.setIsKinematic(v); });
    t.property<RigidbodyConstraints>(
        "constraints", [](const Rigidbody& r) { return r.constraints(); },
        [](Rigidbody& r, RigidbodyConstraints v) { r.setConstraints(v); });
    t.property<Vec3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, Vec3 v) { r.setVelocity(v); });
    t.property<Vec3>(
        "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, Vec3 v) { r.setAngularVelocity(v); });
}

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeRigidbody(*this);
}

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison so that NaN fails it too: 0, -5 and NaN all become the
    // minimum.
    if (!(mass >= kMinMass)) {
        log::warn("Rigidbody", "mass " + std::to_string(mass) + " raised to " +
                                   std::to_string(kMinMass) + " (object '" + gameObject().name() +
                                   "')");
        mass = kMinMass;
    }
    // Compared after the clamp, so repeating a too small mass warns again but doesn't notify the
    // physics world.
    if (mass_ == mass) return;
    mass_ = mass;
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    // With this argument order NaN also becomes 0, as std::max returns its first argument unless
    // it is less than the second.
    drag_ = std::max(0.0f, drag);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (physics_) physics_->rigidbodyChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    if (physics_) physics_->rigidbodyChanged(*this);
}

// The simulation changes the velocity during steps, so the Bullet body has the current value while
// there is one.
Vec3 Rigidbody::velocity() const {
    return body_ ? fromBullet(body_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    // Stored even while a body exists, and the sole effect when there is none.
    velocity_ = velocity;
    if (body_) body_->rigid->setLinearVelocity(toBullet(velocity));
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? fromBullet(body_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    angularVelocity_ = velocity;
    if (body_) body_->rigid->setAngularVelocity(toBullet(velocity));
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

// Sorts a push by whether mass matters: impulses are still to be divided by it, velocity changes
// are not. Continuous modes are scaled by the fixed step; if that were 0.02 s, a Force of 50 would
// add an impulse of 1.
void Rigidbody::accumulate(Vec3 force, ForceMode mode, Vec3& impulse, Vec3& velocityChange) {
    constexpr float dt = Time::kFixedDeltaTime;
    switch (mode) {
        case ForceMode::Force:
            impulse += force * dt;
            break;
        case ForceMode::Acceleration:
            velocityChange += force * dt;
            break;
        case ForceMode::Impulse:
            impulse += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange += force;
            break;
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // Dropped rather than queued, so a push made while hidden or kinematic doesn't fire later.
    if (!body_ || isKinematic_) return;
    accumulate(force, mode, linearImpulse_, linearVelocityChange_);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    // Turned to world space with the rotation at the time of the call, not that of the step.
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    accumulate(torque, mode, angularImpulse_, angularVelocityChange_);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    addForce(force, mode);
    // The lever arm runs from the centre of mass: a force of 10 along y, applied 1 m out along x,
    // gives a torque of 10 about z. A push through the centre gives none.
    addTorque(cross(point - position(), force), mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 point, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 center = position();
    const float distance = engine::distance(center, point);
    // Range and falloff use the real point, not the lowered one. With radius 10 and distance 4, a
    // force of 100 becomes 60; at the radius itself it is 0.
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 direction = (center - (point - Vec3::up() * upwardsModifier)).normalized();
    if (direction == Vec3::zero()) direction = Vec3::up();
    addForce(direction * (force * falloff), mode);
}

void Rigidbody::movePosition(Vec3 position) {
    // The flag marks a pending move, since any position, even zero, is a valid target. A later
    // call before the step replaces the earlier one.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::moveRotation(Quat rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(world()).addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeRigidbody(*this);
}

}  // namespace engine
