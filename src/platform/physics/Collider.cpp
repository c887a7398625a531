/*
 * Links a collider's life cycle to the physics world: enabling registers it, disabling or
 * destroying takes it out, and a changed property makes the world place it again. The pointer
 * physics_ is the shared switch, set by the world while the collider is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.property<bool>(
        "isTrigger", [](const Collider& c) { return c.isTrigger(); },
        [](Collider& c, bool v) { c.setIsTrigger(v); });
    t.property<Vec3>(
        "center", [](const Collider& c) { return c.center(); },
        [](Collider& c, Vec3 v) { c.setCenter(v); });
}

Collider::~Collider() {
    // Destruction without a disable first (the object torn down directly).
    if (physics_) physics_->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::onEnable() {
    PhysicsWorld::of(world()).addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::shapeChanged() {
    // Before registration a change is only stored; the world reads the shape when the collider is
    // added.
    if (physics_) physics_->colliderChanged(*this);
}

}  // namespace engine
