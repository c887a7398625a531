#pragma once

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace engine {

// A 2D vector. == and != compare exactly; use approximately() for a tolerance.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 left() { return {-1.0f, 0.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vec2 normalized() const;

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Static spellings of the free functions below (Vec2::dot(a, b) == dot(a, b)).
    static constexpr float dot(Vec2 a, Vec2 b);
    static float distance(Vec2 a, Vec2 b);
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t);
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t);
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}
constexpr bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vec2 a, Vec2 b) {
    return !(a == b);
}

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).magnitude();
}
constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {mathf::lerpUnclamped(a.x, b.x, t), mathf::lerpUnclamped(a.y, b.y, t)};
}
// t clamped to [0,1]; the end points are returned exactly.
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {mathf::lerp(a.x, b.x, t), mathf::lerp(a.y, b.y, t)};
}
constexpr Vec2 scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
// True when the distance between a and b is at most `tolerance`.
constexpr bool approximately(Vec2 a, Vec2 b, float tolerance = 1e-5f) {
    return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

inline Vec2 Vec2::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
constexpr float Vec2::dot(Vec2 a, Vec2 b) {
    return engine::dot(a, b);
}
inline float Vec2::distance(Vec2 a, Vec2 b) {
    return engine::distance(a, b);
}
constexpr Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) {
    return engine::lerp(a, b, t);
}
constexpr Vec2 Vec2::lerpUnclamped(Vec2 a, Vec2 b, float t) {
    return engine::lerpUnclamped(a, b, t);
}

// Prints "(x, y)" with the stream's current float formatting.
inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
