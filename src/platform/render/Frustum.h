#pragma once

#include <array>
#include <cmath>

#include "platform/render/Mat4.h"

namespace engine {

// The six planes of a view volume, taken from its view-projection matrix, so what the view
// cannot see is left out before it costs a draw.
struct Frustum {
    // (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside, (a, b, c) of unit length.
    std::array<std::array<float, 4>, 6> planes{};

    static Frustum of(const Mat4& viewProj) {
        Frustum f;
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            std::array<float, 4> p{};
            for (int c = 0; c < 4; ++c) p[c] = viewProj.at(3, c) + sign * viewProj.at(row, c);
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0)
                for (float& v : p) v /= len;
            f.planes[i] = p;
        }
        return f;
    }

    bool sphereVisible(Vec3 centre, float radius) const {
        for (const auto& p : planes) {
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        }
        return true;
    }

    // A unit primitive placed by `model` (every shape fits in the unit cube about its origin).
    bool instanceVisible(const Mat4& model) const {
        auto len = [&](int c) {
            return std::sqrt(model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                             model.at(2, c) * model.at(2, c));
        };
        const float r = 0.5f * std::sqrt(len(0) * len(0) + len(1) * len(1) + len(2) * len(2));
        return sphereVisible(model.origin(), r);
    }
};

}  // namespace engine
