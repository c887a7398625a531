/*
 * Tolerant comparisons of vectors and rotations for GoogleTest, which put both values into the
 * failure message when they differ too much.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine::test {

inline ::testing::AssertionResult near(Vec3 a, Vec3 b, float tol = 1e-5f) {
    if (approximately(a, b, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

// Same rotation within `degrees`.
inline ::testing::AssertionResult sameRotation(Quat a, Quat b, float degrees = 1e-3f) {
    // Comparing the angle between them, not the components, lets q and -q pass as one rotation.
    const float d = angle(a, b);
    if (d <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << d << " deg";
}

}  // namespace engine::test
