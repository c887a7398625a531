/*
 * Checks the shapes used for partly filled images and for fitting a picture into a box. A fill
 * comes back as a triangle fan in the unit square with y upwards, and an empty fan means nothing
 * to draw. Area alone cannot tell one side or direction from another, so each fill is also probed
 * with a point that must be covered and one that must not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/UiGeometry.h"

using namespace engine;

namespace {

// Sums the triangles formed by the first point and each neighbouring pair. The absolute value
// makes winding irrelevant, but it also means that overlapping triangles add up instead of
// cancelling, which shows as too large an area. Fewer than three points give 0, and writing i + 1
// on the left avoids wrapping below zero for an empty fan.
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Each d value tells on which side of one edge the point lies. Mixed signs mean outside; a zero
// counts for neither side, so points on an edge are covered.
bool fanCovers(const std::vector<Vec2>& fan, Vec2 p) {
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

TEST(UiGeometryTest, FillsCoverTheRightPartOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 inside;
        Vec2 outside;
    };
    // The amount of a radial fill is a share of the angle, not of the area. Radial180 at 0.25
    // sweeps 45 degrees from a hub in the middle of the bottom edge, giving a triangle with legs
    // of 0.5 and an area of 0.125. In the last rows, origin 4 of Radial360 acts as 0 and origin -1
    // of Horizontal as 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        {FillMethod::Vertical, 1, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.3f}},
        // Clockwise from six o'clock: the bottom-left quarter first.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.1f}, {0.1f, 0.3f}},
        {FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
        {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.9f, 0.1f}, {2, 2}},
        // The hub corner bottom-left, sweeping clockwise from straight up.
        {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Radial180, 0, true, 0.25f, 0.125f, {0.1f, 0.2f}, {0.4f, 0.8f}},
        {FillMethod::Radial180, 3, true, 1.0f, 1.0f, {0.05f, 0.05f}, {2, 2}},
        // Origins wrap into range.
        {FillMethod::Radial360, 4, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {FillMethod::Horizontal, -1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " origin " << c.origin
                                          << " cw " << c.clockwise << " amount " << c.amount);
        const std::vector<Vec2> fan = fillFan(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(fanArea(fan), c.area, 1e-4f);
        EXPECT_TRUE(fanCovers(fan, c.inside));
        EXPECT_FALSE(fanCovers(fan, c.outside));
        // The sweep must be cut at the square's border, or a fill would spill outside the image's
        // rectangle.
        for (Vec2 p : fan) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
    }
}

TEST(UiGeometryTest, EmptyFillsDrawNothingAndOverfullOnesStopAtTheWhole) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                         FillMethod::Radial180, FillMethod::Radial360}) {
        EXPECT_TRUE(fillFan(m, 0, true, 0.0f).empty());
        EXPECT_TRUE(fillFan(m, 0, true, -1.0f).empty());
        // NaN counts as an empty fill, while an amount of 5 is treated as 1 and covers the square
        // once.
        EXPECT_TRUE(fillFan(m, 0, true, std::numeric_limits<float>::quiet_NaN()).empty());
        EXPECT_NEAR(fanArea(fillFan(m, 0, true, 5.0f)), 1.0f, 1e-4f);
    }
}

TEST(UiGeometryTest, FitAspectCentresTheLargestFit) {
    // The ratio is width over height. A 200 by 100 box holds a 100 by 100 square, and the spare
    // 100 is split evenly, so x is 50. In the tall box the spare 200 moves y from 10 to 110.
    EXPECT_EQ(fitAspect({0, 0, 200, 100}, 1.0f), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(fitAspect({10, 10, 100, 300}, 1.0f), (Rect{10, 110, 100, 100}));
    // A ratio of 0 cannot be fitted, so the box comes back unchanged.
    EXPECT_EQ(fitAspect({0, 0, 100, 100}, 0.0f), (Rect{0, 0, 100, 100}));
}
