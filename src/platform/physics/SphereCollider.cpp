/*
 * Publishes the radius as a property and hands it out as a sphere shape; property writes go
 * through setRadius, so they notify too.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.setRadius(v); });
}

void SphereCollider::setRadius(float radius) {
    // Setting the same radius again skips shapeChanged().
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
