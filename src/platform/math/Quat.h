#pragma once

#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vec3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part) in the engine's
// left-handed, Y-up frame (+X right, +Y up, +Z forward). A positive angle about an axis turns
// clockwise when looking from the axis' positive end towards the origin:
//   euler(0, 90, 0) * forward == right,  euler(90, 0, 0) * forward == down,
//   euler(0, 0, 90) * right == up.
// All angles are in degrees.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by z degrees about Z (roll), then x about X (pitch), then y about Y (yaw),
    // all about world axes: euler(x, y, z) == angleAxis(y, up) * angleAxis(x, right) *
    // angleAxis(z, forward).
    static Quat euler(float x, float y, float z);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Rotation by `degrees` about `axis` (need not be unit); identity for a zero axis.
    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation taking forward to `forward` and up as close to `upwards` as possible.
    // Zero forward gives identity; forward parallel to upwards gives the shortest rotation
    // from Vec3::forward() to `forward`.
    static Quat lookRotation(Vec3 forward, Vec3 upwards = Vec3::up());
    // Shortest rotation taking direction `from` to direction `to`; identity if either is zero.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    // The euler angles (x, y, z) in degrees, each in [0, 360), such that
    // euler(eulerAngles()) is this rotation. Pitch x comes back in [0, 90] or [270, 360).
    // At gimbal lock (pitch +-90) roll z is reported as 0 and yaw carries the rest.
    Vec3 eulerAngles() const;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit length copy; identity for a (near) zero quaternion.
    Quat normalized() const;

    // Static spellings of the free functions below (Quat::slerp(a, b, t) == slerp(a, b, t)).
    static constexpr float dot(Quat a, Quat b);
    static Quat inverse(Quat q);
    static float angle(Quat a, Quat b);
    static Quat slerp(Quat a, Quat b, float t);
    static Quat slerpUnclamped(Quat a, Quat b, float t);
    static Quat lerp(Quat a, Quat b, float t);
    static Quat lerpUnclamped(Quat a, Quat b, float t);
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v by q (q must be unit length).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = 2.0f * cross(u, v);
    return v + q.w * t + cross(u, t);
}
constexpr Quat& operator*=(Quat& a, Quat b) {
    return a = a * b;
}

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Same rotation: |dot| > (1 - 1e-6) * |a| * |b| (so q and -q are equal). This is a tolerance
// of about 0.16 degrees, not an exact comparison.
bool operator==(Quat a, Quat b);
inline bool operator!=(Quat a, Quat b) {
    return !(a == b);
}

// Exact component-wise comparison (q and -q differ).
constexpr bool identical(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The inverse rotation (conjugate over squared norm); identity for a zero quaternion.
Quat inverse(Quat q);
// Angle in degrees, [0, 180], of the rotation taking a to b.
float angle(Quat a, Quat b);
// Constant angular speed interpolation the short way round; t clamped to [0,1].
Quat slerp(Quat a, Quat b, float t);
Quat slerpUnclamped(Quat a, Quat b, float t);
// Component-wise interpolation the short way round, normalised; t clamped to [0,1].
Quat lerp(Quat a, Quat b, float t);
Quat lerpUnclamped(Quat a, Quat b, float t);
// Turns `from` towards `to` by at most maxDegrees, never overshooting.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

constexpr float Quat::dot(Quat a, Quat b) {
    return engine::dot(a, b);
}
inline Quat Quat::inverse(Quat q) {
    return engine::inverse(q);
}
inline float Quat::angle(Quat a, Quat b) {
    return engine::angle(a, b);
}
inline Quat Quat::slerp(Quat a, Quat b, float t) {
    return engine::slerp(a, b, t);
}
inline Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    return engine::slerpUnclamped(a, b, t);
}
inline Quat Quat::lerp(Quat a, Quat b, float t) {
    return engine::lerp(a, b, t);
}
inline Quat Quat::lerpUnclamped(Quat a, Quat b, float t) {
    return engine::lerpUnclamped(a, b, t);
}
inline Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    return engine::rotateTowards(from, to, maxDegrees);
}

// Prints "(x, y, z, w)" with the stream's current float formatting.
inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
