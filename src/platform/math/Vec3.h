#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace engine {

// A 3D vector in the engine's left-handed, Y-up frame: +X right, +Y up, +Z forward.
// == and != compare exactly; use approximately() for a tolerance.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vec3 normalized() const;

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Static spellings of the free functions below (Vec3::dot(a, b) == dot(a, b)).
    static constexpr float dot(Vec3 a, Vec3 b);
    static constexpr Vec3 cross(Vec3 a, Vec3 b);
    static float distance(Vec3 a, Vec3 b);
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t);
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
    static Vec3 slerp(Vec3 a, Vec3 b, float t);
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
    static float angle(Vec3 from, Vec3 to);
    static constexpr Vec3 scale(Vec3 a, Vec3 b);
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator/(Vec3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr bool operator==(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vec3 a, Vec3 b) {
    return !(a == b);
}

constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The standard formula. In this left-handed frame cross(right, up) == forward,
// cross(up, forward) == right and cross(forward, right) == up.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).magnitude();
}
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {mathf::lerpUnclamped(a.x, b.x, t), mathf::lerpUnclamped(a.y, b.y, t),
            mathf::lerpUnclamped(a.z, b.z, t)};
}
// t clamped to [0,1]; the end points are returned exactly.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {mathf::lerp(a.x, b.x, t), mathf::lerp(a.y, b.y, t), mathf::lerp(a.z, b.z, t)};
}
constexpr Vec3 min(Vec3 a, Vec3 b) {
    return {mathf::min(a.x, b.x), mathf::min(a.y, b.y), mathf::min(a.z, b.z)};
}
constexpr Vec3 max(Vec3 a, Vec3 b) {
    return {mathf::max(a.x, b.x), mathf::max(a.y, b.y), mathf::max(a.z, b.z)};
}
// Reflects a direction off the plane with the given (unit) normal.
constexpr Vec3 reflect(Vec3 direction, Vec3 normal) {
    return direction - 2.0f * dot(normal, direction) * normal;
}
// The part of v along onNormal (which need not be unit); zero for a (near) zero normal.
constexpr Vec3 project(Vec3 v, Vec3 onNormal) {
    const float sq = onNormal.sqrMagnitude();
    return sq < 1e-15f ? Vec3::zero() : onNormal * (dot(v, onNormal) / sq);
}
// v minus its part along planeNormal.
constexpr Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - project(v, planeNormal);
}
// True when the distance between a and b is at most `tolerance`.
constexpr bool approximately(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
    return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

inline Vec3 Vec3::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

// v shortened to at most maxLength (direction kept).
inline Vec3 clampMagnitude(Vec3 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
}
// Steps current towards target by at most maxDelta, never overshooting; returns target
// exactly once within reach.
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d * (maxDelta / std::sqrt(sq));
}
// Unsigned angle between the two vectors in degrees, [0, 180]; 0 if either is zero.
inline float angle(Vec3 from, Vec3 to) {
    const float c = cross(from, to).magnitude();
    const float d = dot(from, to);
    if (c == 0.0f && d == 0.0f) return 0.0f;
    return std::atan2(c, d) * mathf::kRad2Deg;
}
// Spherical interpolation of directions: the direction turns at constant angular speed from
// a to b while the length goes linearly from |a| to |b|. t is clamped to [0,1]. Opposite
// directions turn about an arbitrary perpendicular axis; zero vectors fall back to lerp.
Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t);
inline Vec3 slerp(Vec3 a, Vec3 b, float t) {
    return t <= 0.0f ? a : (t >= 1.0f ? b : slerpUnclamped(a, b, t));
}

constexpr float Vec3::dot(Vec3 a, Vec3 b) {
    return engine::dot(a, b);
}
constexpr Vec3 Vec3::cross(Vec3 a, Vec3 b) {
    return engine::cross(a, b);
}
inline float Vec3::distance(Vec3 a, Vec3 b) {
    return engine::distance(a, b);
}
constexpr Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    return engine::lerp(a, b, t);
}
constexpr Vec3 Vec3::lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return engine::lerpUnclamped(a, b, t);
}
inline Vec3 Vec3::slerp(Vec3 a, Vec3 b, float t) {
    return engine::slerp(a, b, t);
}
inline Vec3 Vec3::moveTowards(Vec3 c, Vec3 t, float d) {
    return engine::moveTowards(c, t, d);
}
inline float Vec3::angle(Vec3 from, Vec3 to) {
    return engine::angle(from, to);
}
constexpr Vec3 Vec3::scale(Vec3 a, Vec3 b) {
    return engine::scale(a, b);
}

// Prints "(x, y, z)" with the stream's current float formatting.
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
