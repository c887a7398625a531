/*
 * Interpolates two vectors by turning the direction about an axis with a quaternion while blending
 * the lengths separately, after handling short, parallel and opposite inputs.
 */
#include "platform/math/Vec3.h"

#include "platform/math/Quat.h"

namespace engine {

Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return lerpUnclamped(a, b, t);
    const Vec3 ua = a / la;
    const Vec3 ub = b / lb;
    const float length = mathf::lerpUnclamped(la, lb, t);
    Vec3 axis = cross(ua, ub);
    const float d = dot(ua, ub);
    // Parallel and opposite directions both make the cross product vanish; the sign of d tells
    // them apart.
    if (axis.sqrMagnitude() < 1e-12f) {
        if (d > 0.0f) return lerpUnclamped(ua, ub, t).normalized() * length;  // same direction
        axis = cross(ua, Vec3::right());  // opposite: any perpendicular axis will do
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(ua, Vec3::up());
    }
    const float degrees = angle(ua, ub);
    return (Quat::angleAxis(degrees * t, axis) * ua) * length;
}

}  // namespace engine
