/*
 * Holds a box's size, hands it out as a shape description, and tells the simulation when the size
 * really changes.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.property<Vec3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, Vec3 v) { c.setSize(v); });
}

void BoxCollider::setSize(Vec3 size) {
    // Setting the same size again costs no rebuild.
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
