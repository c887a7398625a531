/*
 * Provides a four-float colour value with named constants, component-wise arithmetic, blending and
 * stream output. Alpha is treated like the other channels throughout, and the arithmetic does not
 * clamp, so results can leave the nominal range. The free blend functions do the work through the
 * mathf helpers, and the static members forward to them.
 */
#pragma once

#include <ostream>

#include "platform/math/Mathf.h"

namespace engine {

// Linear RGBA colour, components nominally in [0,1]. == and != compare exactly.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color equals black(), not clear().
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }  // pure (1, 1, 0)
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color lerp(Color x, Color y, float t);
    static constexpr Color lerpUnclamped(Color x, Color y, float t);
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Alpha is subtracted too: red() - red() gives clear(), not black().
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well, so white() * 0.5f is half transparent, not an opaque grey.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

constexpr Color lerpUnclamped(Color x, Color y, float t) {
    return {mathf::lerpUnclamped(x.r, y.r, t), mathf::lerpUnclamped(x.g, y.g, t),
            mathf::lerpUnclamped(x.b, y.b, t), mathf::lerpUnclamped(x.a, y.a, t)};
}
// Component-wise, t clamped to [0,1]; the end points are returned exactly.
constexpr Color lerp(Color x, Color y, float t) {
    return {mathf::lerp(x.r, y.r, t), mathf::lerp(x.g, y.g, t), mathf::lerp(x.b, y.b, t),
            mathf::lerp(x.a, y.a, t)};
}
constexpr Color Color::lerp(Color x, Color y, float t) {
    // The engine:: prefix is needed: a plain lerp would find this member first and call itself
    // without end.
    return engine::lerp(x, y, t);
}
constexpr Color Color::lerpUnclamped(Color x, Color y, float t) {
    return engine::lerpUnclamped(x, y, t);
}

// Prints "RGBA(r, g, b, a)" with the stream's current float formatting.
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
