#pragma once

#include <array>
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// A 4×4 transform, column-major as OpenGL reads it: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }

    static Mat4 translation(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 scale(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    static Mat4 rotation(Quat q) {
        Mat4 r;
        const Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = axes[c].x;
            r.at(1, c) = axes[c].y;
            r.at(2, c) = axes[c].z;
        }
        return r;
    }
    // Translation · rotation · scale, as a transform places its object.
    static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
        Mat4 r = rotation(q);
        const float k[3] = {s.x, s.y, s.z};
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row) r.at(row, c) *= k[c];
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }

    // A view from a camera placed at `position` with `rotation`, looking along its +Z.
    // The engine's frame is left-handed; GL's eye space looks down -Z, so Z is mirrored.
    static Mat4 view(Vec3 position, Quat rotation) {
        const Quat inv = Quat::inverse(rotation);
        Mat4 r = Mat4::rotation(inv);
        const Vec3 t = inv * (-1.0f * position);
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
        return r;
    }
    // GL clip space from eye space; `fovY` in degrees.
    static Mat4 perspective(float fovY, float aspect, float nearPlane, float farPlane) {
        Mat4 r;
        const float f = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
        r.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
        r.at(3, 2) = -1.0f;
        r.at(3, 3) = 0.0f;
        return r;
    }

    // GL clip space from eye space for a box `halfWidth` × `halfHeight` across, between
    // the near and far planes (a directional light's shadow view).
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        Mat4 r;
        r.at(0, 0) = 1.0f / halfWidth;
        r.at(1, 1) = 1.0f / halfHeight;
        r.at(2, 2) = -2.0f / (farPlane - nearPlane);
        r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }

    Vec3 transformPoint(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    Vec3 origin() const { return {at(0, 3), at(1, 3), at(2, 3)}; }
};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

}  // namespace engine
