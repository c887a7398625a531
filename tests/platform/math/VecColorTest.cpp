/*
 * Pins down the arithmetic of the vector and colour value types, one small group of operations per
 * test, with inputs simple enough to check by hand. The tests share no state and can run in any
 * order. Where rounding is expected they compare with `near`, EXPECT_FLOAT_EQ or EXPECT_NEAR;
 * elsewhere they use the types' own ==. Much of the coverage is for edge inputs: zero vectors,
 * factors outside 0 to 1 and opposite directions.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace engine {
namespace {

using test::near;

TEST(Vec2, Basics) {
    constexpr Vec2 a{1, 2};
    // Being a static_assert, this also requires construction, + and == to work in constant
    // expressions.
    static_assert(a + Vec2{1, 1} == Vec2{2, 3});
    EXPECT_EQ(a - Vec2::one(), (Vec2{0, 1}));
    EXPECT_EQ(a * 2.0f, (Vec2{2, 4}));
    EXPECT_EQ(2.0f * a, (Vec2{2, 4}));
    EXPECT_EQ(a / 2.0f, (Vec2{0.5f, 1}));
    EXPECT_EQ(-a, (Vec2{-1, -2}));
    EXPECT_NE(a, Vec2::zero());
    Vec2 b = a;
    b += Vec2{1, 1};
    b -= Vec2{0, 2};
    b *= 3.0f;
    // Traced: (1, 2) + (1, 1) = (2, 3), minus (0, 2) = (2, 1), times 3 = (6, 3).
    EXPECT_EQ(b, (Vec2{6, 3}));
    EXPECT_EQ(Vec2::up(), (Vec2{0, 1}));
    EXPECT_EQ(Vec2::right(), (Vec2{1, 0}));
    EXPECT_FLOAT_EQ((Vec2{3, 4}).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ((Vec2{3, 4}).sqrMagnitude(), 25.0f);
    EXPECT_EQ((Vec2{3, 4}).normalized(), (Vec2{0.6f, 0.8f}));
    // A zero vector has no direction; plain division by its length would give NaN, so zero is the
    // agreed result.
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
    EXPECT_EQ(dot(Vec2{1, 2}, Vec2{3, 4}), 11.0f);
    EXPECT_EQ(Vec2::dot(Vec2{1, 2}, Vec2{3, 4}), 11.0f);
    EXPECT_FLOAT_EQ(distance(Vec2{0, 0}, Vec2{3, 4}), 5.0f);
    EXPECT_EQ(lerp(Vec2{0, 0}, Vec2{2, 4}, 0.5f), (Vec2{1, 2}));
    // The plain lerp clamps its factor, so 3 acts as 1 and gives the end point; the unclamped form
    // below goes on to twice the end.
    EXPECT_EQ(lerp(Vec2{0, 0}, Vec2{2, 4}, 3.0f), (Vec2{2, 4}));
    EXPECT_EQ(lerpUnclamped(Vec2{0, 0}, Vec2{2, 4}, 2.0f), (Vec2{4, 8}));
}

TEST(Vec3, Basics) {
    constexpr Vec3 a{1, 2, 3};
    static_assert(a - a == Vec3::zero());
    EXPECT_EQ(a + Vec3::one(), (Vec3{2, 3, 4}));
    EXPECT_EQ(a * 2.0f, (Vec3{2, 4, 6}));
    EXPECT_EQ(a / 2.0f, (Vec3{0.5f, 1, 1.5f}));
    EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
    Vec3 b = a;
    b += a;
    b -= Vec3{1, 1, 1};
    b *= 2.0f;
    EXPECT_EQ(b, (Vec3{2, 6, 10}));
    EXPECT_EQ(scale(a, Vec3{2, 3, 4}), (Vec3{2, 6, 12}));
    EXPECT_EQ(Vec3::down(), -Vec3::up());
    EXPECT_EQ(Vec3::back(), -Vec3::forward());
    EXPECT_EQ(Vec3::left(), -Vec3::right());
    EXPECT_FLOAT_EQ((Vec3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_TRUE(near((Vec3{0, 3, 4}).normalized(), Vec3{0, 0.6f, 0.8f}));
    // The input is not exactly zero, but a length of 1e-6 already counts as too short to have a
    // direction.
    EXPECT_EQ((Vec3{1e-6f, 0, 0}).normalized(), Vec3::zero());
    EXPECT_EQ(dot(a, Vec3{4, 5, 6}), 32.0f);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{3, 4, 7}), 7.0f);
    // Chosen per component, so the result may equal neither input.
    EXPECT_EQ(min(Vec3{1, 5, 3}, Vec3{4, 2, 6}), (Vec3{1, 2, 3}));
    EXPECT_EQ(max(Vec3{1, 5, 3}, Vec3{4, 2, 6}), (Vec3{4, 5, 6}));
}

TEST(Vec3, CrossIsTheStandardFormula) {
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
    // By component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. Swapping the arguments would
    // flip each sign.
    EXPECT_EQ(cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
    EXPECT_EQ(Vec3::cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
}

TEST(Vec3, LerpAndMoveTowards) {
    EXPECT_EQ(lerp(Vec3::zero(), Vec3{2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
    EXPECT_EQ(lerp(Vec3::zero(), Vec3{2, 4, 6}, 7.0f), (Vec3{2, 4, 6}));
    EXPECT_EQ(lerp(Vec3::zero(), Vec3{2, 4, 6}, -7.0f), Vec3::zero());
    EXPECT_EQ(lerpUnclamped(Vec3::zero(), Vec3{2, 4, 6}, -1.0f), (Vec3{-2, -4, -6}));

    EXPECT_TRUE(near(moveTowards(Vec3::zero(), Vec3{10, 0, 0}, 3.0f), Vec3{3, 0, 0}));
    // Only 1 unit is left and the step is 3, so the target itself is returned.
    EXPECT_EQ(moveTowards(Vec3{9, 0, 0}, Vec3{10, 0, 0}, 3.0f), (Vec3{10, 0, 0}));
    const Vec3 target{3, -4, 12};
    Vec3 p = Vec3::zero();
    float last = distance(p, target);
    // The target is 13 units away (9 + 16 + 144 = 169), which takes 19 steps of 0.7; the 20th
    // shows that a point already there stays put.
    for (int i = 0; i < 20; ++i) {
        p = moveTowards(p, target, 0.7f);
        const float d = distance(p, target);
        ASSERT_LE(d, last);  // always approaching, never past
        last = d;
    }
    EXPECT_EQ(p, target);  // exactly, once within reach
}

TEST(Vec3, AngleProjectReflectClamp) {
    EXPECT_FLOAT_EQ(angle(Vec3::right(), Vec3::up()), 90.0f);
    EXPECT_FLOAT_EQ(angle(Vec3::right(), Vec3::left()), 180.0f);
    EXPECT_FLOAT_EQ(angle(Vec3{1, 1, 0}, Vec3::right()), 45.0f);
    // Neither input needs unit length.
    EXPECT_EQ(angle(Vec3::right(), Vec3::right() * 5.0f), 0.0f);
    EXPECT_EQ(angle(Vec3::zero(), Vec3::right()), 0.0f);
    // A cosine this close to 1 (about 1 - 5e-9) rounds to 1 in a float, so an arccosine of it
    // would return 0 and miss the tolerance.
    EXPECT_NEAR(angle(Vec3::forward(), Vec3{0, 1e-4f, 1}), 1e-4f * mathf::kRad2Deg, 1e-7f);

    // The axis need not be unit length: dot 8 over squared length 4 gives 2, times (0, 2, 0) is
    // (0, 4, 0).
    EXPECT_EQ(project(Vec3{3, 4, 5}, Vec3{0, 2, 0}), (Vec3{0, 4, 0}));
    EXPECT_EQ(project(Vec3{3, 4, 5}, Vec3::zero()), Vec3::zero());
    EXPECT_EQ(projectOnPlane(Vec3{3, 4, 5}, Vec3::up()), (Vec3{3, 0, 5}));
    EXPECT_EQ(reflect(Vec3{1, -1, 0}, Vec3::up()), (Vec3{1, 1, 0}));
    // Length 5 is halved to fit 2.5; the next check is below its limit and comes back unchanged.
    EXPECT_TRUE(near(clampMagnitude(Vec3{0, 3, 4}, 2.5f), Vec3{0, 1.5f, 2}));
    EXPECT_EQ(clampMagnitude(Vec3{0, 3, 4}, 10.0f), (Vec3{0, 3, 4}));
}

TEST(Vec3, SlerpDirections) {
    EXPECT_EQ(slerp(Vec3::forward(), Vec3::right(), 0.0f), Vec3::forward());
    EXPECT_EQ(slerp(Vec3::forward(), Vec3::right(), 1.0f), Vec3::right());
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(near(slerp(Vec3::forward(), Vec3::right(), 0.5f), Vec3{h, 0, h}));
    // Length is interpolated linearly.
    EXPECT_TRUE(
        near(slerp(Vec3::forward() * 2.0f, Vec3::right() * 4.0f, 0.5f), Vec3{h, 0, h} * 3.0f));
    // Opposite directions still give a unit vector perpendicular to both at the midpoint.
    const Vec3 m = slerp(Vec3::forward(), Vec3::back(), 0.5f);
    // Many directions are perpendicular to both ends, so length and perpendicularity are checked,
    // not one particular vector.
    EXPECT_NEAR(m.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(m, Vec3::forward()), 0.0f, 1e-5f);
    // With equal directions the angle is 0, where the usual slerp weights would divide by a sine
    // of zero.
    EXPECT_TRUE(near(slerp(Vec3::up(), Vec3::up(), 0.3f), Vec3::up()));
}

TEST(Vec3, PrintsAsTuple) {
    std::ostringstream os;
    os << Vec3{1, -2.5f, 0} << ' ' << Vec2{3, 4};
    EXPECT_EQ(os.str(), "(1, -2.5, 0) (3, 4)");
}

TEST(Color, ConstantsLerpAndEquality) {
    EXPECT_EQ(Color::white(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Color::black(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(Color::red(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Color::green(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Color::blue(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Color::yellow(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(Color::clear(), (Color{0, 0, 0, 0}));
    // The default colour is opaque black, which differs from clear in alpha alone.
    EXPECT_EQ(Color{}, Color::black());
    EXPECT_NE(Color::black(), Color::clear());
    EXPECT_EQ(lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(lerp(Color::black(), Color::white(), -2.0f), Color::black());
    EXPECT_EQ(Color::lerp(Color::red(), Color::blue(), 1.0f), Color::blue());
}

}  // namespace
}  // namespace engine
