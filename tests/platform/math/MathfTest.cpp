/*
 * Pins down the scalar math helpers: constants, clamping, interpolation, smoothing, wrapping,
 * angles and rounding. Most cases call a function with literal values and compare the result with
 * a worked one, exactly where the float result is exact and with a tolerance elsewhere. The
 * smoothing and stepping functions are also run in loops, feeding each result back in, because
 * overshoot would only show over several steps.
 */
#include <bit>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

namespace engine::mathf {
namespace {

TEST(Mathf, ConstantsHaveExactSinglePrecisionBits) {
    // The two bit patterns differ by one step of the exponent, so doubling kPi loses nothing and
    // the exact comparison below holds.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kTwoPi), 0x40C90FDBu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kPi), 0x40490FDBu);
    EXPECT_EQ(kTwoPi, 2.0f * kPi);
    EXPECT_EQ(kPi, static_cast<float>(3.14159265358979323846));
    // This is the smallest positive float, not the spacing of floats at 1; adding it to 1 changes
    // nothing.
    EXPECT_EQ(kEpsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_FLOAT_EQ(kDeg2Rad * 180.0f, kPi);
    EXPECT_FLOAT_EQ(kRad2Deg * kPi, 180.0f);
    static_assert(kTwoPi == 6.28318548f);
}

TEST(Mathf, ClampAndLerp) {
    static_assert(clamp(5.0f, 0.0f, 1.0f) == 1.0f);
    EXPECT_EQ(clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(clamp(1.5f, 0.0f, 2.0f), 1.5f);
    EXPECT_EQ(clamp(7, 0, 5), 5);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // The plain formula a + (b - a) * t can round to a neighbour of b, so the end point is checked
    // without tolerance.
    EXPECT_EQ(lerp(0.1f, 0.7f, 1.0f), 0.7f);  // end point exact
    EXPECT_EQ(lerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(lerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_EQ(inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(inverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    EXPECT_EQ(inverseLerp(2.0f, 4.0f, 1.0f), 0.0f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) is 0.25.
    EXPECT_EQ(inverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // A range of zero width gives 0 wherever the value lies, where the division would give NaN or
    // infinity.
    EXPECT_EQ(inverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(inverseLerp(3.0f, 3.0f, 10.0f), 0.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(moveTowards(11.0f, 10.0f, 3.0f), 10.0f);
    float v = 0.0f;
    // Three steps reach about 0.9, the fourth lands on the target exactly, and the remaining ones
    // must stay there.
    for (int i = 0; i < 100; ++i) {
        v = moveTowards(v, 1.0f, 0.3f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(v, 1.0f);
}

TEST(Mathf, SmoothStep) {
    EXPECT_EQ(smoothStep(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(smoothStep(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(smoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    // The curve is t * t * (3 - 2t), so 0.25 gives 0.0625 * 2.5 = 0.15625. The cases from 10 to 20
    // and back scale that: 10 + 1.5625 and 20 - 1.5625.
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 1.0f, 0.75f), 0.84375f);
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(smoothStep(20.0f, 10.0f, 0.25f), 18.4375f);
    EXPECT_EQ(smoothStep(10.0f, 20.0f, -3.0f), 10.0f);
    EXPECT_EQ(smoothStep(10.0f, 20.0f, 3.0f), 20.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float x = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The velocity is both input and output, so the same variable has to be passed on every
        // step. The loop covers five seconds at a smooth time of 0.3.
        x = smoothDamp(x, 10.0f, velocity, 0.3f, kInfinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // One step of the reference formula (values from the critically damped approximation).
    velocity = 0.0f;
    const float first = smoothDamp(0.0f, 10.0f, velocity, 1.0f, kInfinity, 0.1f);
    // Omega is 2 / smoothTime and xx is omega * deltaTime. Here temp is -2, so the position
    // becomes 10 - 12e and the velocity 4e; with e near 0.819 that is about 0.17 and 3.28.
    const float omega = 2.0f, xx = 0.2f;
    const float e = 1.0f / (1.0f + xx + 0.48f * xx * xx + 0.235f * xx * xx * xx);
    const float change = -10.0f, temp = (omega * change) * 0.1f;
    EXPECT_FLOAT_EQ(first, 10.0f + (change + temp) * e);
    EXPECT_FLOAT_EQ(velocity, (-omega * temp) * e);

    // maxSpeed limits the step.
    velocity = 0.0f;
    const float limited = smoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.1f);
    // A speed of 1 over 0.1 seconds allows a move of 0.1, although the target is 100 away; the
    // extra term is for rounding.
    EXPECT_LE(limited, 0.1f + 1e-6f);

    // Zero deltaTime changes nothing (and produces no NaN).
    velocity = 2.0f;
    EXPECT_EQ(smoothDamp(5.0f, 5.0f, velocity, 0.3f, kInfinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(repeat(7.0f, 5.0f), 2.0f);
    // Negative input wraps upwards to 4, where std::fmod would give -1. The length itself wraps to
    // 0, so the result stays below it.
    EXPECT_FLOAT_EQ(repeat(-1.0f, 5.0f), 4.0f);
    EXPECT_FLOAT_EQ(repeat(5.0f, 5.0f), 0.0f);
    // With length 2 the wave repeats every 4: 3 folds back to 1, and -0.5 wraps to 3.5 and folds
    // to 0.5.
    EXPECT_FLOAT_EQ(pingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(pingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(pingPong(1.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(pingPong(-0.5f, 2.0f), 0.5f);
}

// Angles in degrees, with delta the signed shortest turn from current to target.
struct AngleCase {
    float current, target, delta;
};

TEST(Mathf, DeltaAngleWrapsAround) {
    // The result lies above -180 and up to 180 inclusive, so a half turn is positive in either
    // direction: 0 to -180 reads 180. Just past it the sign flips, as 0 to 181 reads -179.
    const AngleCase cases[] = {
        {0, 90, 90},      {90, 0, -90},   {350, 10, 20},    {10, 350, -20},
        {0, 180, 180},    {0, -180, 180}, {180, 0, 180},    {0, 540, 180},
        {720, 10, 10},    {-730, 0, 10},  {1080, 1079, -1}, {170, -170, 20},
        {-170, 170, -20}, {45, 45, 0},    {0, 181, -179},   {0, 179.5f, 179.5f},
    };
    for (const auto& c : cases) {
        const float d = deltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.delta, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, LerpAngleAndMoveTowardsAngleGoTheShortWay) {
    // The result is not wrapped back: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(lerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(lerpAngle(0.0f, 270.0f, 0.5f), -45.0f);
    EXPECT_FLOAT_EQ(lerpAngle(0.0f, 90.0f, 2.0f), 90.0f);  // clamped
    EXPECT_FLOAT_EQ(lerpAngle(-170.0f, 170.0f, 0.25f), -175.0f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The step of 30 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, SignApproximatelyRounding) {
    // Zero counts as positive, so sign does not return 0 here.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(3.0f), 1.0f);
    EXPECT_EQ(sign(-3.0f), -1.0f);
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: the two floats are about 1.2e-4 apart, which passes at
    // 1000, while 1e-3 at 1 fails. A third argument sets the tolerance explicitly.
    EXPECT_TRUE(approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
    EXPECT_TRUE(approximately(0.0f, 1e-4f, 1e-3f));
    EXPECT_EQ(roundToInt(2.4f), 2);
    EXPECT_EQ(roundToInt(2.6f), 3);
    EXPECT_EQ(roundToInt(2.5f), 2);  // halves to even
    EXPECT_EQ(roundToInt(3.5f), 4);
    EXPECT_EQ(roundToInt(-2.5f), -2);
    EXPECT_EQ(roundToInt(-3.5f), -4);
    EXPECT_EQ(roundToInt(-2.6f), -3);
    EXPECT_EQ(floorToInt(-0.5f), -1);
    EXPECT_EQ(floorToInt(1.9f), 1);
    EXPECT_EQ(ceilToInt(-0.5f), 0);
    EXPECT_EQ(ceilToInt(1.1f), 2);
}

}  // namespace
}  // namespace engine::mathf
