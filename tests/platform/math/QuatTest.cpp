/*
 * Fixes the rotation conventions and edge cases of the quaternion type. Euler angles are turned
 * into quaternions, applied to vectors or composed, and read back, so an error in axis order or
 * sign shows up as a wrong direction. A rotation has two quaternions, q and -q, and many sets of
 * Euler angles; for that reason most checks compare rotations or rotated vectors instead of
 * components. The later tests cover interpolation and stepping, including the short way round and
 * inputs with no unique answer.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Quat.h"

namespace engine {
namespace {

using test::near;
using test::sameRotation;

// Rotating input by the Euler angles, in degrees, must give expected.
struct EulerCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// The convention table: left-handed, Y up, +Z forward; positive angles clockwise looking
// from the positive end of the axis towards the origin; applied Z, then X, then Y.
TEST(Quat, EulerConventionTable) {
    const Vec3 F = Vec3::forward(), R = Vec3::right(), U = Vec3::up();
    // Quarter turns map axes onto axes, so a wrong sign or order lands on a visibly different
    // axis. The two 30 degree rows catch mistakes such as sine and cosine swapped: pitching
    // forward by 30 gives y = -sin 30 = -0.5 and z = cos 30, the root of 0.75.
    const EulerCase cases[] = {
        // yaw about Y
        {{0, 90, 0}, F, R},
        {{0, 90, 0}, R, -F},
        {{0, -90, 0}, F, -R},
        {{0, 180, 0}, F, -F},
        {{0, 90, 0}, U, U},
        // pitch about X
        {{90, 0, 0}, F, -U},
        {{-90, 0, 0}, F, U},
        {{90, 0, 0}, U, F},
        {{90, 0, 0}, R, R},
        // roll about Z
        {{0, 0, 90}, R, U},
        {{0, 0, 90}, U, -R},
        {{0, 0, -90}, R, -U},
        {{0, 0, 90}, F, F},
        // order: roll first, then pitch, then yaw (world axes)
        {{90, 90, 0}, F, -U},  // pitch down, then yaw leaves down alone
        {{90, 90, 0}, U, R},   // up -> forward (pitch) -> right (yaw)
        {{0, 90, 90}, R, U},   // right -> up (roll) -> up (yaw)
        {{90, 0, 90}, R, F},   // right -> up (roll) -> forward (pitch)
        {{90, 90, 90}, R, R},  // right -> up -> forward -> right
        {{30, 0, 0}, F, Vec3{0, -0.5f, std::sqrt(0.75f)}},
        {{0, 30, 0}, F, Vec3{0.5f, 0, std::sqrt(0.75f)}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Quat::euler(c.euler) * c.input, c.expected))
            << "euler" << c.euler << " * " << c.input;
    }
}

TEST(Quat, EulerIsYawTimesPitchTimesRoll) {
    // Some angles lie outside a single turn: 400 acts as 40 and -725 as -5.
    const Vec3 angles[] = {{10, 20, 30}, {-45, 170, 80}, {89, -33, 250}, {400, -725, 12}};
    for (const Vec3 e : angles) {
        // The rightmost factor acts first, so this product rolls, then pitches, then yaws.
        const Quat composed = Quat::angleAxis(e.y, Vec3::up()) *
                              Quat::angleAxis(e.x, Vec3::right()) *
                              Quat::angleAxis(e.z, Vec3::forward());
        EXPECT_TRUE(sameRotation(Quat::euler(e), composed)) << e;
        EXPECT_TRUE(sameRotation(Quat::euler(e.x, e.y, e.z), composed)) << e;
    }
    EXPECT_EQ(Quat::euler(0, 0, 0), Quat::identity());
}

TEST(Quat, AngleAxis) {
    EXPECT_TRUE(near(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right()));
    // The axis does not have to be of unit length; seven times up gives the same turn. An axis of
    // zero length has no direction and yields the identity.
    EXPECT_TRUE(near(Quat::angleAxis(90, Vec3::up() * 7.0f) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(identical(Quat::angleAxis(45, Vec3::zero()), Quat::identity()));
    // A third of a turn about the diagonal passes the axes round in a cycle: x to y, y to z, z to
    // x.
    const Quat q = Quat::angleAxis(120, Vec3{1, 1, 1});
    EXPECT_TRUE(near(q * Vec3::right(), Vec3::up()));
    EXPECT_TRUE(near(q * Vec3::up(), Vec3::forward()));
}

// The two can differ, because several sets of angles describe the same rotation and reading back
// picks one of them.
struct RoundTripCase {
    Vec3 input;
    Vec3 expected;  // eulerAngles() of euler(input)
};

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    // Negative angles come back with 360 added, so -30 reads 330. A pitch of 120 comes back as 180
    // - 120 = 60 with yaw and roll each turned by 180, which is the same orientation.
    const RoundTripCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
        {{45, 200, 300}, {45, 200, 300}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 folds over
    };
    for (const auto& c : cases) {
        const Vec3 e = Quat::euler(c.input).eulerAngles();
        // The range is half open: a full turn has to read 0, so rounding must not let 360 itself
        // out.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f) << c.input;
            EXPECT_LT(v, 360.0f) << c.input;
        }
        // Compare angle by angle modulo 360 (359.9999 and 0 are the same reading).
        EXPECT_NEAR(mathf::deltaAngle(e.x, c.expected.x), 0.0f, 1e-3f) << c.input << " -> " << e;
        EXPECT_NEAR(mathf::deltaAngle(e.y, c.expected.y), 0.0f, 1e-3f) << c.input << " -> " << e;
        EXPECT_NEAR(mathf::deltaAngle(e.z, c.expected.z), 0.0f, 1e-3f) << c.input << " -> " << e;
        EXPECT_TRUE(sameRotation(Quat::euler(e), Quat::euler(c.input))) << c.input;
    }
}

// Traced through the table: pitch 90 with yaw 30 and roll 45 reads yaw 30 - 45 = -15, given as
// 345. Pitch -90 with the same angles reads 30 + 45 = 75.
TEST(Quat, EulerAnglesAtGimbalLock) {
    // At pitch +-90 yaw and roll turn about the same axis; roll reads back 0 and yaw holds
    // yaw - roll (pitch +90) or yaw + roll (pitch -90). The rotation is preserved.
    const RoundTripCase cases[] = {
        {{90, 0, 0}, {90, 0, 0}},      {{-90, 0, 0}, {270, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},    {{90, 30, 45}, {90, 345, 0}},
        {{-90, 30, 45}, {270, 75, 0}}, {{90, 0, 60}, {90, 300, 0}},
        {{270, 10, 0}, {270, 10, 0}},  {{-90, -100, -20}, {270, 240, 0}},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::euler(c.input);
        const Vec3 e = q.eulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f) << c.input;
            EXPECT_LT(v, 360.0f) << c.input;
        }
        EXPECT_NEAR(mathf::deltaAngle(e.x, c.expected.x), 0.0f, 1e-3f) << c.input << " -> " << e;
        EXPECT_NEAR(mathf::deltaAngle(e.y, c.expected.y), 0.0f, 1e-3f) << c.input << " -> " << e;
        EXPECT_NEAR(mathf::deltaAngle(e.z, c.expected.z), 0.0f, 1e-3f) << c.input << " -> " << e;
        // The angles differ from the input by design, so the rebuilt rotation is what proves that
        // nothing was lost.
        EXPECT_TRUE(sameRotation(Quat::euler(e), q)) << c.input << " -> " << e;
        EXPECT_TRUE(near(Quat::euler(e) * Vec3::forward(), q * Vec3::forward()));
    }
}

TEST(Quat, EulerAnglesRoundTripRandom) {
    // The fixed seed gives the generator the same sequence in each run, so a failure can be
    // reproduced.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> any(-720.0f, 720.0f);
    std::uniform_real_distribution<float> nearPole(-0.01f, 0.01f);
    for (int i = 0; i < 20000; ++i) {
        Vec3 in{any(rng), any(rng), any(rng)};
        // Half of the samples are moved to within 0.01 degrees of a pole, alternating between +90
        // and -90. Uniform angles would seldom come that close, and there the split between yaw
        // and roll is at its least stable.
        if (i % 2) in.x = (i % 4 == 1 ? 90.0f : -90.0f) + nearPole(rng);
        const Quat q = Quat::euler(in);
        const Vec3 e = q.eulerAngles();
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360)
            << in << " -> " << e;
        // The tolerance is twice the default.
        ASSERT_TRUE(sameRotation(Quat::euler(e), q, 2e-3f)) << in << " -> " << e;
    }
}

TEST(Quat, LookRotation) {
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::forward()), Quat::identity()));
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::right()), Quat::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::back()), Quat::euler(0, 180, 0)));
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::down()), Quat::euler(90, 0, 0)));
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3{1, 0, 1}), Quat::euler(0, 45, 0)));
    // The second argument is the direction that up should take. A roll of -90 carries up onto
    // right while forward stays where it is.
    EXPECT_TRUE(
        sameRotation(Quat::lookRotation(Vec3::forward(), Vec3::right()), Quat::euler(0, 0, -90)));

    // None of these has unit length, and the third points almost straight down, where the cross
    // product with up is close to zero.
    const Vec3 dirs[] = {{1, 2, 3}, {-4, 0.5f, 1}, {0, -1, 1e-3f}, {0.2f, 0.1f, -5}};
    for (const Vec3 d : dirs) {
        const Quat q = Quat::lookRotation(d);
        EXPECT_NEAR(q.sqrMagnitude(), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * Vec3::forward(), d.normalized())) << d;
        // Up stays in the vertical plane through the view direction, above the horizon.
        const Vec3 up = q * Vec3::up();
        // A horizontal right vector means that the view has no roll.
        EXPECT_NEAR(dot(q * Vec3::right(), Vec3::up()), 0.0f, 1e-5f) << d;
        EXPECT_GE(up.y, 0.0f) << d;
    }
    // Degenerate inputs.
    EXPECT_TRUE(identical(Quat::lookRotation(Vec3::zero()), Quat::identity()));
    // Looking along the up axis leaves no unique right vector, since the cross product of the two
    // is zero. The result must still be a unit quaternion with the requested forward; its roll is
    // not checked.
    for (const Vec3 d : {Vec3::up(), Vec3::down(), Vec3::up() * 3.0f}) {
        const Quat q = Quat::lookRotation(d);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
        EXPECT_NEAR(q.sqrMagnitude(), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * Vec3::forward(), d.normalized())) << d;
    }
}

TEST(Quat, FromToRotation) {
    // The pairs include equal and opposite directions. For opposite ones any perpendicular axis
    // gives a valid half turn, so the loop checks only where the first vector ends up. The last
    // pair also differs in length, which must not matter.
    const Vec3 pairs[][2] = {{Vec3::forward(), Vec3::right()}, {Vec3{1, 2, 3}, Vec3{-3, 0.5f, 2}},
                             {Vec3::up(), Vec3::up()},         {Vec3::up(), Vec3::down()},
                             {Vec3::right(), Vec3::left()},    {Vec3{1, 1, 0}, Vec3{-2, -2, 0}}};
    for (const auto& p : pairs) {
        const Quat q = Quat::fromToRotation(p[0], p[1]);
        EXPECT_NEAR(q.sqrMagnitude(), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * p[0].normalized(), p[1].normalized(), 2e-5f)) << p[0] << p[1];
    }
    EXPECT_TRUE(
        sameRotation(Quat::fromToRotation(Vec3::forward(), Vec3::right()), Quat::euler(0, 90, 0)));
}

TEST(Quat, CompositionOrderAndInverse) {
    const Quat yaw = Quat::euler(0, 90, 0);
    const Quat pitch = Quat::euler(90, 0, 0);
    // (a * b) applies b first: pitch forward to down, yaw leaves down.
    EXPECT_TRUE(near((yaw * pitch) * Vec3::forward(), Vec3::down()));
    // yaw first (forward -> right), then pitch leaves right alone.
    EXPECT_TRUE(near((pitch * yaw) * Vec3::forward(), Vec3::right()));
    const Vec3 v{0.3f, -2, 5};
    EXPECT_TRUE(near((yaw * pitch) * v, yaw * (pitch * v)));

    const Quat q = Quat::euler(25, -70, 140);
    EXPECT_TRUE(sameRotation(q * inverse(q), Quat::identity()));
    EXPECT_TRUE(sameRotation(inverse(q) * q, Quat::identity()));
    // The tolerance is wider because v is about 5.4 long and goes through two rotations.
    EXPECT_TRUE(near(inverse(q) * (q * v), v, 1e-4f));
    // Undoing a product reverses the order: what was applied last is undone first.
    EXPECT_TRUE(sameRotation(inverse(yaw * pitch), inverse(pitch) * inverse(yaw)));
    EXPECT_TRUE(sameRotation(Quat::inverse(yaw), Quat::euler(0, -90, 0)));
    // Non-unit quaternions invert as quaternions (conjugate over squared norm).
    EXPECT_TRUE(identical(inverse(Quat{0, 0, 0, 2}), (Quat{0, 0, 0, 0.5f})));
    // The squared norm is 8, so the inverse is (0, -0.25, 0, 0.25). The product then has w = 0.5 +
    // 0.5 = 1 and y = -0.5 + 0.5 = 0; a bare conjugate would give w = 8.
    const Quat big{0, 2, 0, 2};
    const Quat prod = big * inverse(big);
    EXPECT_NEAR(prod.w, 1.0f, 1e-6f);
    EXPECT_NEAR(prod.y, 0.0f, 1e-6f);
    Quat c = yaw;
    // Compound assignment multiplies on the right, so the new factor acts before what c already
    // held.
    c *= pitch;
    EXPECT_TRUE(identical(c, yaw * pitch));
}

TEST(Quat, EqualityAngleDotNormalized) {
    const Quat q = Quat::euler(10, 20, 30);
    EXPECT_EQ(q, q);
    EXPECT_EQ(q, (Quat{-q.x, -q.y, -q.z, -q.w}));  // same rotation
    EXPECT_NE(q, Quat::identity());
    EXPECT_NE(Quat::euler(0, 0, 0), Quat::euler(0, 1, 0));
    EXPECT_FLOAT_EQ(dot(Quat::identity(), Quat::identity()), 1.0f);
    EXPECT_NEAR(angle(Quat::identity(), Quat::euler(0, 90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(angle(Quat::euler(0, 350, 0), Quat::euler(0, 10, 0)), 20.0f, 1e-4f);
    EXPECT_NEAR(angle(Quat::identity(), Quat::euler(0, 180, 0)), 180.0f, 1e-4f);
    // The cosine of half this angle rounds to 1 in single precision, so taking the arc cosine of a
    // float dot product would give 0 instead of 0.01.
    EXPECT_NEAR(angle(Quat::identity(), Quat::euler(0.01f, 0, 0)), 0.01f, 1e-5f);
    EXPECT_EQ(angle(q, q), 0.0f);
    const Quat n = Quat{0, 0, 0, 3}.normalized();
    EXPECT_TRUE(identical(n, Quat::identity()));
    // A quaternion of zero length cannot be scaled to unit length, so the identity stands in and
    // no division by zero happens.
    EXPECT_TRUE(identical(Quat{0, 0, 0, 0}.normalized(), Quat::identity()));
    EXPECT_NEAR((Quat{1, 2, 3, 4}).normalized().sqrMagnitude(), 1.0f, 1e-6f);
}

TEST(Quat, SlerpEndpointsAndMidpoint) {
    const Quat a = Quat::identity();
    const Quat b = Quat::euler(0, 90, 0);
    EXPECT_TRUE(identical(slerp(a, b, 0.0f), a));
    EXPECT_TRUE(identical(slerp(a, b, 1.0f), b));
    EXPECT_TRUE(identical(slerp(a, b, -1.0f), a));  // clamped
    EXPECT_TRUE(identical(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.25f), Quat::euler(0, 22.5f, 0)));
    // Without the clamp the turn carries on past the ends at the same rate: twice 90 is 180, and
    // minus a half gives -45.
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, 2.0f), Quat::euler(0, 180, 0)));
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, -0.5f), Quat::euler(0, -45, 0)));
    // Short way round: from 350 to 10 degrees passes through 0.
    EXPECT_TRUE(sameRotation(slerp(Quat::euler(0, 350, 0), Quat::euler(0, 10, 0), 0.5f), a));
    // The negated b is the same rotation but has a negative dot product with a. Unless one side is
    // flipped, the blend takes the long way and its midpoint is -135 degrees, not 45.
    EXPECT_TRUE(sameRotation(slerp(a, Quat{-b.x, -b.y, -b.z, -b.w}, 0.5f), Quat::euler(0, 45, 0)));
    // Nearly equal inputs are stable.
    const Quat c = Quat::euler(0, 1e-4f, 0);
    EXPECT_TRUE(sameRotation(slerp(a, c, 0.5f), Quat::euler(0, 0.5e-4f, 0)));
    // General case: constant angular speed.
    const Quat p = Quat::euler(10, 20, 30), r = Quat::euler(-50, 100, 5);
    // The two angles must split the total as t to 1 - t. Together they show that the point lies on
    // the arc between the ends as well as moving at an even rate.
    const float total = angle(p, r);
    for (float t : {0.1f, 0.3f, 0.7f}) {
        const Quat s = slerp(p, r, t);
        EXPECT_NEAR(angle(p, s), total * t, 1e-2f);
        EXPECT_NEAR(angle(s, r), total * (1 - t), 1e-2f);
        EXPECT_NEAR(s.sqrMagnitude(), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sameRotation(Quat::slerp(p, r, 0.3f), slerp(p, r, 0.3f), 0));
}

TEST(Quat, LerpIsNormalisedAndShortWay) {
    const Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    // At the midpoint symmetry makes a normalised linear blend agree with slerp. Elsewhere the
    // angles differ slightly, so the check at 0.3 is on length alone; without normalising, the
    // squared length there would be about 0.88.
    EXPECT_TRUE(sameRotation(lerp(a, b, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_NEAR(lerp(a, b, 0.3f).sqrMagnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(lerp(a, b, 5.0f), b));
    EXPECT_TRUE(sameRotation(lerp(a, Quat{-b.x, -b.y, -b.z, -b.w}, 0.5f), Quat::euler(0, 45, 0)));
}

TEST(Quat, RotateTowardsNeverOvershoots) {
    const Quat from = Quat::identity(), to = Quat::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30.0f), Quat::euler(0, 30, 0)));
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 500.0f), to));
    Quat q = from;
    float last = angle(q, to);
    // The steps reach 25, 50 and 75 degrees, and the fourth stops at 90. The remaining ones must
    // hold still, and the distance left may not grow beyond rounding.
    for (int i = 0; i < 10; ++i) {
        q = rotateTowards(q, to, 25.0f);
        const float d = angle(q, to);
        ASSERT_LE(d, last + 1e-4f);
        last = d;
    }
    EXPECT_EQ(q, to);
}

TEST(Quat, PrintsAsTuple) {
    std::ostringstream os;
    os << Quat::identity();
    // The order is x, y, z, w, with the scalar part last.
    EXPECT_EQ(os.str(), "(0, 0, 0, 1)");
}

}  // namespace
}  // namespace engine
