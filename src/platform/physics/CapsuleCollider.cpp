/*
 * Keeps a capsule's radius, height and axis, and describes them as a shape for the simulation to
 * build. Each setter, also reached through the described properties, ignores an unchanged value
 * and otherwise calls shapeChanged, which rebuilds the collider if it is registered.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, float v) { c.setRadius(v); });
    t.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, float v) { c.setHeight(v); });
    t.property<int>(
        "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, int v) { c.setDirection(v); });
}

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    // A refused direction is logged and leaves the old axis in place, so shape() only hands out 0,
    // 1 or 2.
    if (direction < 0 || direction > 2) {
        log::error("CapsuleCollider", "direction " + std::to_string(direction) +
                                          " is not an axis (0, 1 or 2) (object '" +
                                          gameObject().name() + "')");
        return;
    }
    if (direction_ == direction) return;
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    // Passed on unclamped: a height below twice the radius is raised when the simulation builds
    // the shape.
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
