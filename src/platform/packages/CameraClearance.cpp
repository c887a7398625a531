/*
 * Probes the way from a target to its camera with five parallel rays and returns the furthest
 * point along the middle one that the hits allow. The closest foreign hit of all the rays decides
 * for the whole ball.
 */
#include "platform/packages/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Vec3 keepCameraClear(World& world, Vec3 from, Vec3 to, float radius, int mask,
                     const Transform* ignore) {
    const Vec3 ray = to - from;
    const float length = ray.magnitude();
    if (length < 1e-4f) return to;
    const Vec3 dir = ray / length;
    // Two directions across the ray.
    Vec3 side = cross(dir, Vec3::up());
    // A ray straight up or down has no cross product with up, so right takes over.
    if (side.sqrMagnitude() < 1e-6f) side = cross(dir, Vec3::right());
    side = side.normalized();
    const Vec3 lift = cross(side, dir).normalized();
    auto own = [&](const RaycastHit& hit) {
        if (!ignore) return false;
        // A collider also counts as the target's own when its rigidbody sits on `ignore`.
        const Transform& t = hit.collider->transform();
        if (&t == ignore || t.isChildOf(*ignore)) return true;
        return hit.rigidbody && &hit.rigidbody->transform() == ignore;
    };
    float nearest = length;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const Vec3 offsets[] = {Vec3::zero(), side * radius, side * -radius, lift * radius,
                            lift * -radius};
    for (const Vec3& offset : offsets) {
        for (const RaycastHit& hit : physics.raycastAll(from + offset, dir, length, mask)) {
            if (own(hit)) continue;
            nearest = std::min(nearest, hit.distance);
            // Hits must come nearest first, as the first foreign one ends this ray.
            break;
        }
    }
    if (nearest >= length) return to;
    // A hit at 4 with radius 0.2 gives 3.8.
    return from + dir * std::max(0.0f, nearest - radius);
}

}  // namespace engine
